/*
 * Raises the coin multiplier held by the cat's health component for as long as the boost runs, and
 * hides the pickup's sprite meanwhile. CancelEffect looks the health up again through
 * savedContext, so it copes with the object having gone by then.
 */
#include "pickups/LootBoostConsumable.h"

#include "core/GameBus.h"
#include "pickups/ConsumableType.h"
#include "platform/log/Log.h"

namespace game {

void LootBoostConsumable::ConsumeEffect(platform::GameObject& context) {
    Consumable::ConsumeEffect(context);
    if (platform::SpriteRenderer* sr = sprite.Get())
        sr->SetEnabled(false);
}

void LootBoostConsumable::EnableEffect(platform::GameObject& context) {
    Consumable::EnableEffect(context);
    ICatHealth* health = HealthBelow(context);
    if (health == nullptr) {
        platform::Log::Error("cat hp context was not passed properly to consumable EnableEffect");
        return;
    }
    health->SetCoinsMultiplier(amount);
    if (icon)
        ShowIcon();
    GameBus::Publish(this, MSGItemConsumed, static_cast<int>(ConsumableType::LootBoost));
}

void LootBoostConsumable::CancelEffect() {
    Consumable::CancelEffect();
    platform::GameObject* context = savedContext.Get();
    ICatHealth* health = context != nullptr ? HealthBelow(*context) : nullptr;
    if (health != nullptr) {
        // Set to 1 outright rather than divided back, so the result does not depend on what was
        // set before.
        health->SetCoinsMultiplier(1);
        if (icon)
            HideIcon();
    } else {
        platform::Log::Error("cat hp context was not passed properly to consumable CancelEffect");
    }
    // Outside the branch above, so the sprite returns for the next use even when no health is
    // found.
    if (platform::SpriteRenderer* sr = sprite.Get())
        sr->SetEnabled(true);
}

}  // namespace game
