/*
 * Sets the renderers of the wall pieces when the door slot is enabled, and shows them again when
 * it is disabled.
 */
#include "world/Door.h"

namespace game {

void Door::ShowPatches(bool firstTwoOnly, bool show) {
    std::size_t i = 0;
    for (const auto& patch : patches) {
        // The counter advances only when firstTwoOnly is set, and the third patch ends the loop.
        if (firstTwoOnly && i++ >= 2)
            break;
        if (platform::SpriteRenderer* sr = patch.Get())
            sr->SetEnabled(show);
    }
}

void Door::OnEnable() {
    if (slot.doubleDoor) {
        ShowPatches(false, true);
    } else if (patches.size() >= 2) {
        // A straight door hides the first two; later patches keep their state.
        ShowPatches(true, slot.lTurn || slot.rTurn);
    }
}

void Door::OnDisable() {
    ShowPatches(false, true);
}

}  // namespace game
