#pragma once
// Shows the picture of the equipped item on a sprite: on any change of a followed item the
// sprite renderer takes the icon of the last item that is on and owned; with none the
// picture stays. Without a renderer it logs "no image found to set skin: " and its name.

#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "store/PurchasableItemsListener.h"

namespace game {

class SkinnedSprite : public PurchasableItemsListener {
public:
    platform::Handle<platform::SpriteRenderer> img;  // its own renderer when unset

    void OnActiveStatusEventRaised(bool active, const PurchasableItem& item) override;

protected:
    void OnCreate() override;
};

}  // namespace game
