/*
 * Keeps a window in the BackKey list while it is enabled, and removes it again on destruction,
 * where removing an absent target changes nothing.
 */
#include "core/BackKeyTarget.h"

#include "core/BackKey.h"

namespace game {

void BackKeyTarget::OnEnable() {
    BackKey::Add(*this);
}

void BackKeyTarget::OnUpdate() {
    BackKey::Route();
}

void BackKeyTarget::OnDisable() {
    BackKey::Remove(*this);
}

void BackKeyTarget::OnDestroy() {
    BackKey::Remove(*this);
}

}  // namespace game
