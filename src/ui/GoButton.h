#pragma once
// The large steering indicator of the run screen. Its animator shows the run's phases by
// the triggers "idle" (waiting for the first tap), "left" and "right" (the way the player
// steers); the run states drive it through IGoButton. Left() and Right() turn every cat that
// way directly, as a press on one of its halves would, without the cat's own turn sound.

#include <memory>

#include "core/IGoButton.h"
#include "platform/anim/Animator.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class PlayersDB;

class GoButton : public platform::Component, public IGoButton {
public:
    std::shared_ptr<PlayersDB> playersDB;
    platform::Handle<platform::Animator> anim;  // its own, found when created

    void Left();
    void Right();
    void SetIdle() override;
    // "left" or "right" for each cat heading that way; nothing for a cat going straight.
    void SetRun() override;
    void SetLeft() override;
    void SetRight() override;

protected:
    void OnCreate() override;

private:
    void Fire(const char* trigger);
};

}  // namespace game
