/*
 * Writes a signed offset into the game controller's BoostSpeed when the pickup takes effect and
 * writes 0 when it ends. The sprite is hidden on consumption and shown again by CancelEffect.
 */
#include "pickups/SpeedConsumable.h"

#include "core/GameBus.h"
#include "core/GameController.h"
#include "pickups/ConsumableType.h"
#include "platform/log/Log.h"

namespace game {

void SpeedConsumable::ConsumeEffect(platform::GameObject& context) {
    Consumable::ConsumeEffect(context);
    if (platform::SpriteRenderer* sr = sprite.Get())
        sr->SetEnabled(false);
}

void SpeedConsumable::EnableEffect(platform::GameObject& context) {
    Consumable::EnableEffect(context);
    GameController* controller = Controller();
    if (controller == nullptr) {
        platform::Log::Error("gamecontroller was not found by consumable EnableEffect");
        return;
    }
    // An amount of 3 gives 0.3 and -2 gives -0.2; the value is assigned, not added to a boost
    // already running.
    controller->BoostSpeed = static_cast<float>(amount) * 0.1f;
    if (icon)
        ShowIcon();
    GameBus::Publish(
        this, MSGItemConsumed,
        static_cast<int>(amount > 0 ? ConsumableType::SpeedUp : ConsumableType::SpeedDown));
}

void SpeedConsumable::CancelEffect() {
    Consumable::CancelEffect();
    if (GameController* controller = Controller()) {
        controller->BoostSpeed = 0.0f;
    } else {
        platform::Log::Error("gamecontroller was not found by consumable CancelEffect");
    }
    // Icon and sprite are put back even if the controller is gone, so neither stays in its boosted
    // state.
    if (icon)
        HideIcon("guicontroller was not found by consumable CancelEffect");
    if (platform::SpriteRenderer* sr = sprite.Get())
        sr->SetEnabled(true);
}

}  // namespace game
