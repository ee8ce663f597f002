#pragma once
// The plus sign by the coin balance blinks while the player has more than thresholdCoins:
// one ping-pong colour tween at most, started when the balance passes the threshold and
// forgotten when it stops.

#include <memory>

#include "core/IntValue.h"
#include "platform/events/EventConnection.h"
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/ui/UiImage.h"

namespace game {

class PurchaseAvailable : public platform::Component {
public:
    int thresholdCoins = 100;
    float blinkPeriod = 0.5f;
    platform::Color start{1, 1, 1, 1};
    platform::Color end{1, 1, 1, 0.2f};
    std::shared_ptr<IntValue> coins;

    void Check();
    bool Blinking() const { return blinking; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    platform::UiImage* Plus() const;
    platform::EventConnection coinsChanged;
    bool blinking = false;
};

}  // namespace game
