/*
 * Caches the object's renderer and collider when it starts; until then neither accessor has
 * anything to give.
 */
#include "world/PreDoorArea.h"

#include "platform/object/GameObject.h"

namespace game {

void PreDoorArea::OnStart() {
    floor = gameObject().GetComponent<platform::SpriteRenderer>();
    trigger = gameObject().GetComponent<platform::BoxCollider>();
    if (platform::BoxCollider* box = trigger.Get())
        box->SetOffset({0.0f, -0.25f});
}

}  // namespace game
