#pragma once
// The menu state ("Menu"): it shows the menu, stops the world, parks the lasers, tells the
// in-run display (level animation, record event) and the game (1005) that the menu was
// entered and queues the intro music; its play button, Space or Return start a run. Play
// starts a new run when no cat is alive or no room of a run is left on screen, and
// otherwise resumes the open run.
//
// The player's own play (the play button, a tap on the menu's background, Space, Return)
// counts only from kPlayGuard real seconds after the menu appears: the taps that skip the
// game-over screen stage by stage would otherwise start a run when one too many lands on
// the menu that comes back. A tap on the background while a window of the menu (the
// profile, the leaderboard) is open closes that window instead, and the keys play only
// while no window or dialog is open.

#include <memory>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class GameController;
class PlayersDB;

class MenuStateLogic : public platform::Component {
public:
    static constexpr double kPlayGuard = 0.5;  // real seconds

    platform::Handle<platform::GameObject> menuScreenVisuals;
    std::shared_ptr<PlayersDB> playersDB;

    // Only while this state is active.
    void OnPlay();
    // Whether play would resume an open run rather than start a new one.
    bool RunOpen() const;
    // The player's play control: OnPlay once the guard is over.
    void OnPlayPressed();
    // A tap on the menu's background: closes the open window of the menu, else plays as
    // the play control does.
    void OnBackgroundTap();
    // The menu appeared less than kPlayGuard ago: the player's play does nothing yet.
    bool PlayGuarded() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void SetLasers(bool active);

    platform::Handle<GameController> gc;
    double shownAt = 0.0;
};

}  // namespace game
