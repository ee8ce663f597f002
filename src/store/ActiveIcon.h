#pragma once
// The icon of the last item of a list that is on and owned, or null with none.

#include <span>

#include "store/PurchasableItem.h"

namespace game {

inline const platform::SpritePtr* ActiveIcon(std::span<const PurchasableItemPtr> items) {
    const platform::SpritePtr* icon = nullptr;
    for (const PurchasableItemPtr& item : items) {
        if (item && item->Active())
            icon = &item->icon;
    }
    return icon;
}

}  // namespace game
