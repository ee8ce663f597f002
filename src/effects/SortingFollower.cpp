/*
 * Copies the sorting order of a followed sprite, shifted by an offset, to the sprites collected at
 * creation. It does so in the late update, and without a followed sprite they keep the order they
 * have.
 */
#include "effects/SortingFollower.h"

#include <algorithm>
#include <limits>

#include "platform/object/GameObject.h"

namespace game {

void SortingFollower::OnCreate() {
    std::vector<platform::SpriteRenderer*> found;
    gameObject().GetComponentsInChildren(found, true);
    sprites.assign(found.begin(), found.end());
}

void SortingFollower::OnLateUpdate() {
    const platform::SpriteRenderer* f = followed.Get();
    if (f == nullptr)
        return;
    // The followed order may sit at either end of the range: stay inside it.
    const std::int64_t wanted = static_cast<std::int64_t>(f->SortingOrder()) + offset;
    // With order 2147483647 and offset 1 the 64-bit sum is 2147483648, which is clamped back to
    // 2147483647.
    const auto order = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(wanted, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
    for (const auto& handle : sprites) {
        if (platform::SpriteRenderer* sr = handle.Get())
            sr->SetSortingOrder(order);
    }
}

}  // namespace game
