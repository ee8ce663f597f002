/*
 * Draws one item's state into whatever widgets are set and turns a press into a request to that
 * item. The press only calls SetActive; the item raises its change, and the event comes back to
 * UpdateGUI, which redraws the frame. Init fills in the rest once the base class has set the item
 * up.
 */
#include "store/PurchasableEffect.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game {

PurchasableItem* PurchasableEffect::Item() const {
    if (purchasableItems.empty() || !purchasableItems.front()) {
        platform::Log::Error("no purchasable items set for listener");
        return nullptr;
    }
    return purchasableItems.front().get();
}

bool PurchasableEffect::Active() const {
    const PurchasableItem* item = Item();
    return item != nullptr && item->Active();
}

bool PurchasableEffect::Purchased() const {
    const PurchasableItem* item = Item();
    return item != nullptr && item->Purchased();
}

// Changes ownership and the button only. The item's listeners hear nothing, and its raw active
// flag stays as it was.
void PurchasableEffect::SetPurchased(bool value) {
    PurchasableItem* item = Item();
    if (item == nullptr)
        return;
    item->SetPurchased(value);
    if (platform::Button* b = OwnButton())
        b->SetInteractable(value);
}

int PurchasableEffect::Price() const {
    const PurchasableItem* item = Item();
    return item ? item->Price() : 0;
}

int PurchasableEffect::Requirelevel() const {
    const PurchasableItem* item = Item();
    return item ? item->Requirelevel() : 0;
}

platform::Button* PurchasableEffect::OwnButton() const {
    return gameObject().GetComponent<platform::Button>();
}

void PurchasableEffect::OnPlayerDataLoaded() {
    // The base call must come first: it initialises the items, and Init below reads their owned
    // and active flags.
    PurchasableItemsListener::OnPlayerDataLoaded();
    Init();
}

void PurchasableEffect::Init() {
    PurchasableItem* item = Item();
    if (item == nullptr)
        return;
    platform::Button* button = OwnButton();
    if (button != nullptr)
        button->SetInteractable(item->Purchased());
    if (platform::UiImage* i = effectIcon.Get())
        i->sprite = item->icon;
    if (platform::Text* t = cointText.Get()) {
        // A price of 0 hides both the number and the coin; the coin is handled only when the price
        // text is set.
        const bool show = item->Price() > 0;
        t->gameObject().SetActive(show);
        if (platform::UiImage* c = coinIcon.Get())
            c->gameObject().SetActive(show);
        t->SetText(std::to_string(item->Price()));
    }
    if (platform::Text* t = levelText.Get()) {
        const bool show = item->Requirelevel() > 0;
        t->gameObject().SetActive(show);
        if (platform::UiImage* l = levelIcon.Get())
            l->gameObject().SetActive(show);
        t->SetText(std::to_string(item->Requirelevel()));
    }
    UpdateGUI(item->Active());
    // Bound once, however often Init runs. The handle lets a press that comes after the tab is
    // gone do nothing.
    if (button != nullptr && !pressBound) {
        pressBound = true;
        const platform::Handle<PurchasableEffect> self(this);
        button->onClick.Bind("PurchasableEffect.OnPress", [self] {
            if (PurchasableEffect* tab = self.Get())
                tab->OnPress();
        });
    }
}

void PurchasableEffect::OnPress() {
    if (PurchasableItem* item = Item())
        item->SetActive(true);
}

void PurchasableEffect::UpdateGUI(bool active) {
    const PurchasableItem* item = Item();
    if (active && item != nullptr) {
        // The picture is replaced only on switching on, so switching off leaves the last one in
        // place.
        if (platform::UiImage* i = tabIcon.Get())
            i->sprite = item->icon;
    }
    if (platform::UiImage* f = frame.Get())
        f->gameObject().SetActive(active);
}

void PurchasableEffect::OnActiveStatusEventRaised(bool active, const PurchasableItem&) {
    UpdateGUI(active);
}

}  // namespace game
