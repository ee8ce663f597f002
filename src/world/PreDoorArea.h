#pragma once
// The floor area in front of a room's entrance (tagged "predoor"): touching it pans the
// camera to the room when the room lies to the side. Its trigger reaches a little into the
// room before, so the pan starts as the cat nears the door.

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class PreDoorArea : public platform::Component {
public:
    platform::BoxCollider* Trigger() const { return trigger.Get(); }
    platform::SpriteRenderer* Floor() const { return floor.Get(); }

protected:
    // Finds its renderer and box collider and moves the trigger 0.25 units down.
    void OnStart() override;

private:
    platform::Handle<platform::BoxCollider> trigger;
    platform::Handle<platform::SpriteRenderer> floor;
};

}  // namespace game
