/*
 * Adds the coin's own steps to the base pickup: a number picture and a second sound on the touch,
 * then the credit to the cat's purse. Both steps run the base first and then look up the cat's
 * health below the context. If that is missing they log a warning and leave the rest out, so no
 * coins are credited.
 */
#include "pickups/CoinConsumale.h"

#include <algorithm>

#include "core/GameBus.h"
#include "pickups/ConsumableType.h"
#include "platform/log/Log.h"

namespace game {

namespace {
constexpr const char* kNoHealth =
    "cat hp context was not passed properly to consumable EnableEffect";
}

void CoinConsumale::SpawnEffect() {
    Consumable::SpawnEffect();
    if (platform::SpriteRenderer* number = numberPop.Get())
        number->SetSprite(nullptr);
}

void CoinConsumale::ConsumeEffect(platform::GameObject& context) {
    Consumable::ConsumeEffect(context);
    const ICatHealth* health = HealthBelow(context);
    if (health == nullptr) {
        platform::Log::Warning(kNoHealth);
        return;
    }
    // The base step has already played one clip; this is a second, independent draw, so the same
    // clip can come up twice.
    PlayRandomClip(context);
    platform::SpriteRenderer* number = numberPop.Get();
    if (number == nullptr)
        return;
    // A factor other than 1 or 2 has no picture, so the number stays blank as SpawnEffect left it.
    if (health->CoinsMultiplier() == 1) {
        number->SetSprite(x1x2Coins[0]);
    } else if (health->CoinsMultiplier() == 2) {
        number->SetSprite(x1x2Coins[1]);
    }
}

void CoinConsumale::EnableEffect(platform::GameObject& context) {
    Consumable::EnableEffect(context);
    ICatHealth* health = HealthBelow(context);
    if (health == nullptr) {
        platform::Log::Warning(kNoHealth);
        return;
    }
    // In 64 bits, and the run's coins stop at the int limit: a huge amount or factor from
    // a template must not wrap the purse round to a negative number.
    const long long gained = static_cast<long long>(amount) * health->CoinsMultiplier();
    if (gained <= 0)
        return;
    constexpr long long kMaxCoins = 2147483647LL;
    // With 2147483640 coins and 10 gained, the sum 2147483650 is cut to 2147483647.
    const long long total = std::min(kMaxCoins, static_cast<long long>(health->Coins()) + gained);
    health->SetCoins(static_cast<int>(total));
    // Each message stands for one coin: amount 5 at factor 2 sends 10.
    for (long long i = 0; i < gained; ++i)
        GameBus::Publish(this, MSGItemConsumed, static_cast<int>(ConsumableType::Coin));
}

}  // namespace game
