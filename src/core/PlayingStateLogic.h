#pragma once
// The "Playing" state of the top-level machine: the run's screen, with a nested machine of
// the idle state (its default) and "Running". The pause control goes to "Menu", leaving
// the run open to resume; Escape (a phone's back key) goes to escapeState, "Menu" unless the
// scene names another (the game's window names the pause state, which Escape leaves again,
// so the key toggles the pause). Both are ignored while a fatal hit's switch to "GameOver"
// is pending, so that run is always closed by its result screen.

#include <string>

#include "core/RunningStateLogic.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class GameController;
class Playlist;

class PlayingStateLogic : public platform::Component {
public:
    platform::Handle<platform::GameObject> playingScreenVisuals;
    std::string escapeState = "Menu";  // a sibling state of "Playing"

    // The pause control of the run screen: to "Menu".
    void OnPause();
    // The in-run pause button: to the pause state "Pause" (which resumes into "Playing").
    void OnPauseMenu();
    // A fatal hit's switch to "GameOver" is pending.
    bool RunClosing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void SwitchTop(std::string_view state);

    platform::Handle<GameController> gc;
    platform::Handle<Playlist> playlist;
    platform::Handle<RunningStateLogic> running;
};

}  // namespace game
