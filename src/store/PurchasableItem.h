#pragma once
// A cosmetic item the player can own and switch on (a skin, eyes, a hit effect, a running
// effect): whether it is owned ("purchased") and in use ("active"), the items of its slot it
// switches off, and the components that change with it. A data asset: its flags live in
// memory only; the profile's inventory and chosen items are what persist, and Init rebuilds
// the flags from them at every start.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bus/Subscription.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"

namespace platform {
class AnimationOverrideSet;
}

namespace game {

class PurchasableItemsListener;

class PurchasableItem {
public:
    PurchasableItem() = default;
    virtual ~PurchasableItem() = default;
    PurchasableItem(const PurchasableItem&) = delete;
    PurchasableItem& operator=(const PurchasableItem&) = delete;

    // Settings of the asset.
    std::string prefName;  // item id: catalogue, inventory, message 1008, the slot's choice
    std::string prefType;  // "skin", "eyes", "boom", "run"
    platform::SpritePtr icon;
    int price = 0;         // coins; 0 is free
    int requirelevel = 0;  // 0: none
    bool prePurchased = false;
    // Switched off when this one is switched on (the other items of its slot). Weak: the
    // items of a slot point at each other.
    std::vector<std::weak_ptr<PurchasableItem>> mutuallyExlusiveWith;

    bool Purchased() const { return purchased; }
    void SetPurchased(bool value) { purchased = value; }
    bool Active() const { return active && purchased; }
    // On: only an owned item goes on, after the others of its slot are switched off; its
    // listeners hear it only when it really changed. Off: heard only when it was on.
    void SetActive(bool value);
    bool RawActive() const { return active; }
    bool Initialized() const { return initialized; }
    const std::string& PrefName() const { return prefName; }
    const std::string& PrefType() const { return prefType; }
    int Price() const { return price; }
    int Requirelevel() const { return requirelevel; }

    // Once: owned when prePurchased or in the profile's inventory, on when the profile's
    // choice for the slot names it, then follows message 1008 naming it for as long as the
    // asset lives. Without a game controller it only takes prePurchased.
    void Init();
    // purchased, then on.
    void UnlockItem();
    // Appends the listener; once initialized the listener hears the raw active flag at once.
    void RegisterListener(PurchasableItemsListener* listener);
    void UnRegisterListener(PurchasableItemsListener* listener);
    // Tells every listener, in registration order, over a copy of the list: a listener
    // that registers or leaves during the call changes the next one only.
    void Raise(bool a);
    std::size_t ListenerCount() const { return listeners.size(); }
    // Forgets the set-up (the asset is loaded anew): flags, subscription and listeners.
    void Unload();
    // A skin's animation override sets by cat part; null for other items.
    virtual const std::vector<std::shared_ptr<const platform::AnimationOverrideSet>>*
    AnimOverrides() const {
        return nullptr;
    }

private:
    bool purchased = false;
    bool active = false;
    bool initialized = false;
    std::vector<platform::Handle<PurchasableItemsListener>> listeners;
    std::vector<platform::Handle<PurchasableItemsListener>> raising;  // reused copy
    platform::Subscription unlocked;
};

using PurchasableItemPtr = std::shared_ptr<PurchasableItem>;

}  // namespace game
