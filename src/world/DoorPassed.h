#pragma once
// The cat's door trigger (a child of the cat with a trigger collider).
//
// Touching the exit door of the current room makes the room beyond it the current room
// (1010 is published with the room being left) and puts the cat's limits around it; doors
// of other rooms (the one just left, when the cat steers out of the doorway and back) pass
// nothing. A running cat that gets past the current room's wall without touching its door
// has run into the wall: it crashes (CatController::CrashInto). Touching a "predoor" area of a room
// that lies to the side pans the camera over it, once at a time; the pan flag is cleared
// however the pan ends, also when a new run halts the camera's tweens.
//
// Every frame it also sorts the cat's sprites into the current room's rows, so the cat
// passes in front of or behind the furniture by row.

#include <cstdint>
#include <vector>

#include "platform/math/FloatCurve.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/state/StateMachine.h"

namespace game {

class CatController;
class GameController;
class Room;

class DoorPassed : public platform::Component {
public:
    platform::Handle<platform::SpriteRenderer> body;
    platform::Handle<platform::SpriteRenderer> head;
    platform::Handle<platform::SpriteRenderer> faceAdd;  // may be absent
    platform::Handle<platform::SpriteRenderer> shadow;
    std::vector<platform::Handle<platform::SpriteRenderer>> trail;
    int depthShift = 0;
    platform::FloatCurve cameraDamp;  // ease of the camera pan

    bool Transitioning() const { return transitioning; }
    // The sorting order base d of the cat in the current room (see the draw order above).
    std::int64_t CatDepth() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void PassDoor(platform::GameObject& door);
    // The trigger lies wholly above the band of the room's exit door (or its wall line).
    bool PastTheWall(const Room& room) const;
    void EnterPredoor(platform::GameObject& area);
    void PanTo(float progress);

    platform::Handle<GameController> gc;
    platform::Handle<CatController> cat;
    platform::Handle<platform::StateMachine> state;
    platform::Handle<platform::GameObject> panCamera;
    float panFrom = 0.0f;
    float panTo = 0.0f;
    bool transitioning = false;
};

}  // namespace game
