#pragma once
// Whether a collider is a source of contact events.

namespace platform {

enum class ContactRole {
    Static,  // furniture, pickups, doors...: may move every frame, never a contact source
    Moving,  // the cat's few colliders: each overlap beginning with one of them is reported
};

}  // namespace platform
