#include "pickups/HealthConsumable.h"

#include <algorithm>

#include "core/GameBus.h"
#include "pickups/ConsumableType.h"
#include "platform/log/Log.h"

namespace game {

void HealthConsumable::EnableEffect(platform::GameObject& context) {
    Consumable::EnableEffect(context);
    ICatHealth* health = HealthBelow(context);
    if (health == nullptr) {
        platform::Log::Warning("cat hp context was not passed properly to consumable EnableEffect");
        return;
    }
    // The sum is kept below the maximum here too, so no amount can overflow it.
    const long long hp = static_cast<long long>(health->HP()) + amount;
    health->SetHP(static_cast<int>(std::clamp<long long>(hp, -1, health->MaxHP())));
    GameBus::Publish(this, MSGItemConsumed, static_cast<int>(ConsumableType::Health));
}

}  // namespace game
