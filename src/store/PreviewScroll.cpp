/*
 * Moves each direct child but the cat down by speed times frame time: 0.045 units for 0.1 seconds;
 * without a cat, all move.
 */
#include "store/PreviewScroll.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace game {

void PreviewScroll::OnUpdate() {
    const float dy = -speed * platform::Time::UnscaledDeltaTime();
    const platform::GameObject* keep = cat.Get();
    for (platform::Transform* child : transform().Children()) {
        if (&child->gameObject() != keep)
            child->Translate({0.0f, dy, 0.0f});
    }
}

}  // namespace game
