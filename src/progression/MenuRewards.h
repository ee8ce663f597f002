#pragma once
// Hands out the levels' rewards when the menu is entered after a run: through the level
// panel's animation when there is a panel with a gauge (one reward per level, as the gauge
// fills), otherwise all at once, so a menu without the panel never keeps them waiting.

#include "platform/bus/SubscriptionSet.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "progression/ProgressionUI.h"

namespace game {

class MenuRewards : public platform::Component {
public:
    platform::Handle<ProgressionUI> panel;

    void OnMenuEntered();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    platform::SubscriptionSet subscriptions;
};

}  // namespace game
