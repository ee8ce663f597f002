/*
 * Turns a trigger touch into a pickup: it filters by tag, animator state and consumed flag, then
 * hands the parent object to the consumable as context.
 */
#include "pickups/BonusCollector.h"

#include "pickups/BoxShell.h"
#include "pickups/Consumable.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void BonusCollector::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& touched = other.gameObject();
    if (touched.Tag().find("Consumable") == std::string::npos)
        return;
    const IUnitAnimator* animator = catAnimator.Get();
    if (animator == nullptr || !animator->IsInState(0, "catRun"))
        return;
    platform::GameObject* context = gameObject().Parent();
    if (context == nullptr)
        return;
    Consumable* consumable = touched.GetComponent<Consumable>();
    // A collider without its own Consumable may belong to a box, whose BoxShell sits higher up.
    if (consumable == nullptr)
        consumable = touched.GetComponentInParent<BoxShell>(true);
    if (consumable == nullptr || consumable->Consumed())
        return;
    // The reaction comes first: it marks the pickup consumed and switches its colliders off before
    // the effect starts.
    consumable->ConsumeEffect(*context);
    consumable->EnableEffect(*context);
}

}  // namespace game
