#pragma once
// The menu state ("Menu"): it shows the menu, stops the world, parks the lasers, tells the
// in-run display (level animation, record event) and the game (1005) that the menu was
// entered and queues the intro music; its play button, Space or Return start a run. Play
// starts a new run when no cat is alive or no room of a run is left on screen, and
// otherwise resumes the open run.

#include <memory>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class GameController;
class PlayersDB;

class MenuStateLogic : public platform::Component {
public:
    platform::Handle<platform::GameObject> menuScreenVisuals;
    std::shared_ptr<PlayersDB> playersDB;

    // Only while this state is active.
    void OnPlay();
    // Whether play would resume an open run rather than start a new one.
    bool RunOpen() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void SetLasers(bool active);

    platform::Handle<GameController> gc;
};

}  // namespace game
