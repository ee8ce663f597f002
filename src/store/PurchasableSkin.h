#pragma once
// A cat skin: an item with one animation override set per cat part (element 0 the body,
// element 1 the head).

#include <memory>
#include <vector>

#include "platform/anim/AnimationOverrideSet.h"
#include "store/PurchasableItem.h"

namespace game {

class PurchasableSkin : public PurchasableItem {
public:
    std::vector<std::shared_ptr<const platform::AnimationOverrideSet>> animOverrides;

    const std::vector<std::shared_ptr<const platform::AnimationOverrideSet>>* AnimOverrides()
        const override {
        return &animOverrides;
    }
};

}  // namespace game
