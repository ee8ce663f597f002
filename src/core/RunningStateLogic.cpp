#include "core/RunningStateLogic.h"

#include "cat/CatController.h"
#include "core/GameController.h"
#include "data/PlayersDB.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/tween/TweenEngine.h"

namespace game {

void RunningStateLogic::OnEnable() {
    hitConnections.clear();
    if (playersDB) {
        for (CatController* cat : playersDB->GetCats()) {
            cat->SetRun();
            if (ICatHitEffect* hit = cat->catHit.Get())
                hitConnections.push_back(hit->CatHitEvent().Connect(
                    [this](platform::GameObject* other) { OnCatHit(other); }));
            // Running into a wall ends the run like a fatal hit.
            hitConnections.push_back(cat->CrashEvent().Connect(
                [this](platform::GameObject* other) { OnCatHit(other); }));
        }
    }
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    if (GameController* controller = gc.Get())
        controller->SetInternalMultiplier(1.0f);
    if (IRainbow* r = rainbow.Get())
        r->SetVisibleIfActive();
    menuDelay = {};
    switchPending = false;
    platform::TweenEngine::Main().ResumeAll();
}

void RunningStateLogic::OnDisable() {
    hitConnections.clear();
    // Leaving the running state closes the run: the next run's tap to start must not find
    // its Escape and pause controls still locked by this run's fatal hit.
    menuDelay = {};
    switchPending = false;
    if (IMainMenu* menu = mainMenu.Get())
        menu->GameActive();
    if (platform::Component* button = goButton.GetComponent())
        button->gameObject().SetActive(false);
}

void RunningStateLogic::OnUpdate() {
    if (switchPending || !playersDB)
        return;
    const platform::InputDevice& input = platform::Input::Current();
    const int half = input.Screen().width / 2;
    bool steer = false, right = false;
    if (const auto touches = input.Touches(); !touches.empty()) {
        // The first touch still on the screen: one lifted this frame (an arrow key let go
        // as the other goes down) would steer the old way for a frame at every switch.
        // Only when every touch was lifted (a tap within one frame) does the first count.
        const platform::Touch* first = &touches.front();
        for (const platform::Touch& t : touches) {
            if (t.phase != platform::TouchPhase::Ended &&
                t.phase != platform::TouchPhase::Canceled) {
                first = &t;
                break;
            }
        }
        steer = true;
        right = first->position.x > static_cast<float>(half);
    } else if (input.PointerHeld()) {
        steer = true;
        right = input.PointerPosition().x > static_cast<float>(half);
    } else if (input.KeyHeld(platform::Key::Left) != input.KeyHeld(platform::Key::Right)) {
        steer = true;
        right = input.KeyHeld(platform::Key::Right);
    }
    Steering steering = !steer ? Steering::None : (right ? Steering::Right : Steering::Left);
    if (steeringFilter != nullptr)
        steering = steeringFilter->Filter(steering);
    if (steering == Steering::None)
        return;
    right = steering == Steering::Right;
    playersDB->GetCats(steered);
    for (CatController* cat : steered) {
        if (right) {
            if (IGoButton* b = goButton.Get())
                b->SetRight();
            cat->OnChangeDirectionRight();
        } else {
            if (IGoButton* b = goButton.Get())
                b->SetLeft();
            cat->OnChangeDirectionLeft();
        }
    }
}

void RunningStateLogic::OnCatHit(platform::GameObject* /*other*/) {
    if (switchPending)
        return;  // a second fatal hit in the same run changes nothing
    if (GameController* controller = gc.Get())
        controller->SetInternalMultiplier(0.0f);
    if (ILaserPointer* l = laser.Get())
        l->SetActive(false);
    SwitchToGameOverDelayed();
}

void RunningStateLogic::SwitchToGameOverDelayed() {
    if (switchPending)
        return;
    switchPending = true;
    menuDelay = StartRoutine(SwitchLater());
}

platform::Routine RunningStateLogic::SwitchLater() {
    co_await platform::WaitForRealSeconds{kGameOverDelay};
    if (GameController* controller = gc.Get()) {
        if (platform::StateMachine* top = controller->StateMachine())
            top->SwitchState("GameOver");
    }
}

}  // namespace game
