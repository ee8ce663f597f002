/*
 * Runs a store tab's purchase from price display to hand-over. The login-and-data message must
 * come first: it fills in the controller, cost and level, binds the press and follows the
 * profile's coins and level. A press checks the conditions again and asks the data manager, whose
 * answer comes back through PurchaseCallback. An unlock message for the same item leads to the
 * same end, an owned tab and a hidden button.
 */
#include "store/UnlockButton.h"

#include <string>

#include "analytics/AnalyticsProxy.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/ServiceDataManager.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

void UnlockButton::OnCreate() {
    subscriptions += GameBus::SubscribeTo(GameController::MSGPLoginAndDataSequenceComplete,
                                          [this](const BaseMessage&) { OnPlayerDataLoaded(); });
    subscriptions +=
        GameBus::SubscribeTo(GameController::MSGItemUlocked, [this](const BaseMessage& m) {
            // The message is shared by all items, so its id must equal this tab's item name; a
            // message without a string is ignored.
            const auto* id = m.DataAs<std::string>();
            const PurchasableEffect* tab = target.Get();
            const PurchasableItem* item = tab ? tab->Item() : nullptr;
            if (id != nullptr && item != nullptr && *id == item->PrefName())
                OnUnlock();
        });
}

void UnlockButton::OnDestroy() {
    subscriptions.Clear();
    valueSubscriptions.Clear();
}

// Both limits are inclusive: with cost 100 and level 3, exactly 100 coins at level 3 are enough.
bool UnlockButton::CanBuy(int coins, int level) const {
    return coins >= cost && level >= requiredlevel;
}

void UnlockButton::OnPlayerDataLoaded() {
    GameController* controller = GameController::Current();
    PurchasableEffect* tab = target.Get();
    if (controller == nullptr || tab == nullptr) {
        platform::Log::Error("UnlockButton: no game controller or tab");
        return;
    }
    gc = controller;
    cost = tab->Price();
    requiredlevel = tab->Requirelevel();
    // The data message can arrive more than once; pressBound keeps a second arrival from binding
    // the press again.
    if (auto* button = gameObject().GetComponent<platform::Button>(); button && !pressBound) {
        pressBound = true;
        // The binding holds a handle, not this, so a press after the component is gone finds
        // nothing and does nothing.
        const platform::Handle<UnlockButton> self(this);
        button->onClick.Bind("UnlockButton.OnClick", [self] {
            if (UnlockButton* b = self.Get())
                b->OnClick();
        });
    }
    // Dropping the old connections first keeps a repeated load from leaving two handlers on each
    // value.
    valueSubscriptions.Clear();
    CatProfile& profile = controller->Profile();
    // The values are stored after their listeners ran: each handler takes the new one.
    valueSubscriptions += profile.Coins()->OnVariableChange.Connect([this](int newVal, int) {
        if (GameController* c = gc.Get())
            Refresh(newVal, c->Profile().Level()->Value());
    });
    valueSubscriptions += profile.Level()->OnVariableChange.Connect([this](int newVal, int) {
        if (GameController* c = gc.Get())
            Refresh(c->Profile().Coins()->Value(), newVal);
    });
    if (platform::Text* t = cointText.Get())
        t->SetText(std::to_string(cost));
    gameObject().SetActive(!tab->Purchased());
    Refresh(profile.Coins()->Value(), profile.Level()->Value());
}

void UnlockButton::Refresh(int coins, int level) {
    if (auto* button = gameObject().GetComponent<platform::Button>())
        button->SetInteractable(CanBuy(coins, level));
}

void UnlockButton::OnClick() {
    GameController* controller = gc.Get();
    PurchasableEffect* tab = target.Get();
    const PurchasableItem* item = tab ? tab->Item() : nullptr;
    if (controller == nullptr || item == nullptr || item->Purchased())
        return;
    const CatProfile& profile = controller->Profile();
    // The button state may lag behind the profile, so the press is judged by the values stored
    // now.
    if (!CanBuy(profile.Coins()->Value(), profile.Level()->Value()))
        return;
    ServiceDataManager* manager = ServiceDataManager::GetDataProvider();
    if (manager == nullptr) {
        platform::Log::Error("UnlockButton: no data provider, nothing bought");
        return;
    }
    const platform::Handle<UnlockButton> self(this);
    manager->PurchaseItem(item->PrefName(), cost, [self](bool ok) {
        if (UnlockButton* b = self.Get())
            b->PurchaseCallback(ok);
    });
}

void UnlockButton::PurchaseCallback(bool succcess) {
    PurchasableEffect* tab = target.Get();
    const PurchasableItem* item = tab ? tab->Item() : nullptr;
    // The item may be gone by the time the answer comes; the log lines and analytics then get an
    // empty name.
    const std::string name = item ? item->PrefName() : std::string();
    if (!succcess) {
        platform::Log::Info(name + " purchase went wrong!");
        return;
    }
    if (tab != nullptr)
        tab->SetPurchased(true);
    gameObject().SetActive(false);
    if (AnalyticsProxy* analytics = AnalyticsProxy::Current())
        analytics->ItemAcquired(AcquisitionType::Soft, "store", 1, name);
    platform::Log::Info(name + " purchase succcessful!");
}

void UnlockButton::OnUnlock() {
    if (PurchasableEffect* tab = target.Get())
        tab->SetPurchased(true);
    gameObject().SetActive(false);
}

}  // namespace game
