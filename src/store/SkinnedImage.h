#pragma once
// Shows the picture of the equipped item on a UI image: on any change of a followed item
// the image takes the icon of the last item that is on and owned; with none the picture
// stays. Without an image it logs "no image found to set skin: " and its name.

#include "platform/object/Object.h"
#include "platform/ui/UiImage.h"
#include "store/PurchasableItemsListener.h"

namespace game {

class SkinnedImage : public PurchasableItemsListener {
public:
    platform::Handle<platform::UiImage> img;  // its own image when unset

    void OnActiveStatusEventRaised(bool active, const PurchasableItem& item) override;

protected:
    void OnCreate() override;
};

}  // namespace game
