/*
 * Keeps an item's owned and active flags and passes changes of the active one to its listeners.
 * Init takes both flags from the profile, SetActive changes the active one and settles the rest of
 * the slot, and Raise delivers the result.
 */
#include "store/PurchasableItem.h"

#include <algorithm>
#include <exception>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "store/PurchasableItemsListener.h"

namespace game {

using platform::Log;

void PurchasableItem::SetActive(bool value) {
    const bool old = active;
    if (value) {
        active = purchased;
        if (purchased) {
            // The active flag is already set here, so a listener hearing another item go off can
            // see this one on. Items pointing at each other do not recurse endlessly, because
            // switching off never visits the list.
            for (const auto& weak : mutuallyExlusiveWith) {
                if (const auto other = weak.lock(); other && other.get() != this)
                    other->SetActive(false);
            }
            if (active != old)
                Raise(true);
        } else if (old) {
            // Asked to go on after ownership was taken away: the item goes off instead.
            Raise(false);
        }
        return;
    }
    active = false;
    if (old)
        Raise(false);
}

void PurchasableItem::Init() {
    if (initialized)
        return;
    GameController* controller = GameController::Current();
    // Ownership comes first: SetActive(true) on an item not yet marked as owned would leave it
    // off.
    purchased = prePurchased || (controller != nullptr && controller->Profile().HaveItem(prefName));
    SetActive(controller != nullptr && controller->SkinIsActive(prefType, prefName));
    unlocked = GameBus::SubscribeTo(GameController::MSGItemUlocked, [this](const BaseMessage& m) {
        const auto* id = m.DataAs<std::string>();
        if (id == nullptr || *id != prefName)
            return;
        purchased = true;
        SetActive(true);
    });
    initialized = true;
}

void PurchasableItem::UnlockItem() {
    purchased = true;
    SetActive(true);
}

void PurchasableItem::RegisterListener(PurchasableItemsListener* listener) {
    if (listener == nullptr)
        return;
    // Duplicates are not filtered: a listener added twice is told twice, and UnRegisterListener
    // removes both entries.
    listeners.emplace_back(listener);
    if (initialized)
        listener->OnActiveStatusEventRaised(active, *this);
}

void PurchasableItem::UnRegisterListener(PurchasableItemsListener* listener) {
    const platform::Handle<PurchasableItemsListener> handle(listener);
    std::erase_if(listeners, [&](const auto& h) { return h == handle || !h; });
}

void PurchasableItem::Raise(bool a) {
    const std::string head = "Purchasable " + prefName;
    Log::Info(head + " raise " + (a ? "True" : "False"));
    Log::Info(head + " count " + std::to_string(listeners.size()));
    // A nested raise (a listener switching another item) must not clobber the copy an
    // outer raise is walking.
    std::vector<platform::Handle<PurchasableItemsListener>> snapshot;
    // Borrows the spare buffer; it is cleared and swapped back at the end, so its capacity serves
    // the next raise.
    snapshot.swap(raising);
    snapshot.assign(listeners.begin(), listeners.end());
    for (const auto& handle : snapshot) {
        PurchasableItemsListener* listener = handle.Get();
        if (listener == nullptr || listener->IsDestroying()) {
            Log::Warning("subscriber disapepared: " + head);
            continue;
        }
        // One listener's exception must not keep the later ones from hearing the change.
        try {
            listener->OnActiveStatusEventRaised(a, *this);
            Log::Info(head + " object " + listener->gameObject().Name());
        } catch (const std::exception&) {
            Log::Error(head + " object is not set!");
        }
    }
    snapshot.clear();
    raising.swap(snapshot);
    Log::Info(head + " End raise");
}

void PurchasableItem::Unload() {
    unlocked = {};
    listeners.clear();
    // The flags drop without a raise, so listeners hear no switch-off.
    purchased = false;
    active = false;
    initialized = false;
}

}  // namespace game
