/*
 * Switches a particle stream with an item's status and ties its start speed to the run. The status
 * event stores the flag and acts on it at once; the next update combines the flag with the run's
 * multiplier and has the last word.
 */
#include "world/Flowers.h"

#include <cmath>

#include "core/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"

namespace game {

void Flowers::OnCreate() {
    ps = gameObject().GetComponent<platform::ParticleSystem>();
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    if (!gc)
        gc = GameController::Current();
    PurchasableItemsListener::OnCreate();
}

void Flowers::OnActiveStatusEventRaised(bool isActive, const PurchasableItem& item) {
    PurchasableItemsListener::OnActiveStatusEventRaised(isActive, item);
    active = isActive;
    if (platform::ParticleSystem* p = ps.Get())
        p->SetEmitting(active);
}

void Flowers::OnUpdate() {
    platform::ParticleSystem* p = ps.Get();
    GameController* controller = gc.Get();
    if (p == nullptr)
        return;
    // With no controller there is no speed to follow, so the stream stops but the flag is kept.
    if (controller == nullptr) {
        p->SetEmitting(false);
        return;
    }
    const float run = controller->InternalMultiplier();
    float speed = emissionSpeed * controller->Multiplier() * run;
    // An infinite or NaN product must not reach the particle system.
    if (!std::isfinite(speed))
        speed = 0.0f;
    p->SetStartSpeed({speed, speed});
    p->SetEmitting(active && run > 0.0f);
}

}  // namespace game
