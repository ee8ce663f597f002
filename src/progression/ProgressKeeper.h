#pragma once
// Keeps what the player earned when the game stops: queued level rewards are claimed (they
// live only in memory) and the daily tasks saved, when the game pauses, goes to the
// background or quits. With keepOnEnable it also does so whenever it is enabled, so placed
// on the pause screen's state object it covers the game's own pause.

#include "platform/app/Application.h"
#include "platform/object/Component.h"

namespace game {

class ProgressKeeper : public platform::Component {
public:
    bool keepOnEnable = false;

    static void KeepAll();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    platform::Application::Token pauseToken = 0;
    platform::Application::Token quitToken = 0;
};

}  // namespace game
