#pragma once
// One store tab for one item (its first item): pressable once owned, a press equips it; it
// shows the item's picture, price and required level, and its frame while the item is on.
// Every picture and text is optional (the store screen sets what it has).

#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "store/PurchasableItemsListener.h"

namespace game {

class PurchasableEffect : public PurchasableItemsListener {
public:
    platform::Handle<platform::UiImage> frame;
    platform::Handle<platform::UiImage> tabIcon;
    platform::Handle<platform::UiImage> effectIcon;
    platform::Handle<platform::UiImage> coinIcon;
    platform::Handle<platform::Text> cointText;
    platform::Handle<platform::UiImage> levelIcon;
    platform::Handle<platform::Text> levelText;

    // The first item; null (after logging "no purchasable items set for listener") when none.
    PurchasableItem* Item() const;
    bool Active() const;
    bool Purchased() const;
    void SetPurchased(bool value);
    int Price() const;
    int Requirelevel() const;

    void Init();
    void UpdateGUI(bool active);
    void OnPlayerDataLoaded() override;
    void OnActiveStatusEventRaised(bool active, const PurchasableItem& item) override;
    // The tab's press: equips the item (an unowned one stays off).
    void OnPress();

private:
    platform::Button* OwnButton() const;
    bool pressBound = false;
};

}  // namespace game
