#pragma once
// The running phase of a run (a state of the "Playing" machine): the world moves, touches
// steer the cats by screen half (the mouse and the arrow keys too), and a fatal hit (or a
// cat crashing into a wall) freezes the world and switches the top-level machine to
// "GameOver" 2 seconds of real time later.
//
// While that switch is pending nothing steers, a second fatal hit is ignored (one switch
// only), and the playing state ignores Escape and its pause control, so the run is always
// closed by the result screen.

#include <memory>
#include <vector>

#include "cat/ILaserPointer.h"
#include "core/IGoButton.h"
#include "core/IGuiController.h"
#include "core/IMainMenu.h"
#include "core/IRainbow.h"
#include "core/InterfaceRef.h"
#include "core/SteeringInput.h"
#include "platform/events/EventConnection.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/routine/Routine.h"

namespace game {

class CatController;
class GameController;
class PlayersDB;

class RunningStateLogic : public platform::Component {
public:
    static constexpr float kGameOverDelay = 2.0f;  // real seconds after the fatal hit

    std::shared_ptr<PlayersDB> playersDB;
    InterfaceRef<IGuiController> guic;
    InterfaceRef<ILaserPointer> laser;
    InterfaceRef<IMainMenu> mainMenu;
    InterfaceRef<IRainbow> rainbow;
    InterfaceRef<IGoButton> goButton;
    // Declared with the steering, read by nothing.
    float keyDownTimer = 0.0f;
    bool pressed = false;
    float keyDownThreshold = 0.3f;
    float leftRightSpeed = 0.2f;
    // Sees (and may replace) each frame's steering: replays record and play back here.
    ISteeringFilter* steeringFilter = nullptr;

    // Freezes nothing by itself: schedules the switch to "GameOver" (once while pending).
    void SwitchToGameOverDelayed();
    bool SwitchPending() const { return switchPending; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void OnCatHit(platform::GameObject* other);
    platform::Routine SwitchLater();

    platform::Handle<GameController> gc;
    std::vector<platform::EventConnection> hitConnections;
    std::vector<CatController*> steered;  // kept, so steering allocates nothing per frame
    platform::RoutineId menuDelay{};
    bool switchPending = false;
};

}  // namespace game
