#pragma once
// Shows the equipped skin on a cat part: on any change of a followed skin, the animator of
// this object plays the override set of the last active, owned skin that has one for the
// part (state and time kept); with none the animator keeps its clips. In a state without
// a clip the part shows the skin's first frame.

#include "platform/anim/Animator.h"
#include "platform/object/Object.h"
#include "store/PurchasableItemsListener.h"

namespace game {

enum class AnimCatPart : int { BODY = 0, HEAD = 1 };

class Reskin : public PurchasableItemsListener {
public:
    AnimCatPart part = AnimCatPart::BODY;
    // The animator it dresses; unset, the one on its own object.
    platform::Handle<platform::Animator> target;

    void OnActiveStatusEventRaised(bool active, const PurchasableItem& item) override;

protected:
    void OnCreate() override;
};

}  // namespace game
