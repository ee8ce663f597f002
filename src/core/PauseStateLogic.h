#pragma once
// The pause state (the top-level state object named "Pause"): the world and the crossing
// dogs stop, the lasers are parked, the cats idle and the intro music is queued. Escape or
// the resume control returns to "Playing".

#include <memory>
#include <vector>

#include "cat/ILaserPointer.h"
#include "core/IGuiController.h"
#include "core/InterfaceRef.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class GameController;
class PlayersDB;
class Playlist;

class PauseStateLogic : public platform::Component {
public:
    platform::Handle<platform::GameObject> menuScreenVisuals;
    platform::Handle<platform::GameObject> mainMenuScreenVisuals;
    std::shared_ptr<PlayersDB> playersDB;
    InterfaceRef<IGuiController> gui;  // found by the tag "GUIController" when unset

    // The resume control: back to "Playing", only while this state is active.
    void OnResume();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Resume();

    platform::Handle<GameController> gc;
    platform::Handle<Playlist> playlist;
    std::vector<InterfaceRef<ILaserPointer>> lasers;
};

}  // namespace game
