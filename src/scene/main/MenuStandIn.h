#pragma once
// The menu state ("Menu") until the game's menus arrive: it stops the world, parks the
// lasers, tells the game the menu was entered (1005) and queues the intro music; a tap, the
// space key or its play button starts a run. Play starts a new run when no cat is alive or
// no room of a run is left on screen, and otherwise resumes the open run.

#include <memory>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {
class GameController;
class PlayersDB;
}  // namespace game

namespace game::scene {

class MenuStandIn : public platform::Component {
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

}  // namespace game::scene
