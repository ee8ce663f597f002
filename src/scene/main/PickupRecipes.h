#pragma once
// The object pool recipes of the pickups (Data/Pickups.json) and the cat's pickup trigger.
//
// A pickup copy: its consumable on the root (tagged "Consumable", with a box trigger, given
// back to the pool below the view, scrolling by itself only once its effect has taken it
// out of its room), its picture on a child (spinning and bobbing where the content says,
// sparkling out when consumed), a coin's number picture above it. A box shows its closed
// picture and has no animator. The sleeping dog: the wake-up trigger (a circle tagged
// "Consumable") on the root, the walking dog on a child that turns toward the cat, its
// sleeping and running pictures on the child's body.

#include <memory>
#include <string_view>

#include "platform/anim/AnimationSet.h"

namespace platform {
class GameObject;
class ObjectPool;
}  // namespace platform

namespace game {
class CatController;
class ICatHitEffect;
}  // namespace game

namespace game::content {
class GameContent;
}

namespace game::scene {

// Registers one template per pickup of the content, which must outlive the pool's use of
// the recipes.
void RegisterPickupTemplates(platform::ObjectPool& pool, const content::GameContent& content);

// Builds and uses once the copies a run needs, so no frame of a run builds a pickup. A
// template the pool cannot spawn is logged ("can't spawn " + name) and skipped. With the
// cat's hit effect, each copy is connected to it too (its first collection adds nothing).
void WarmPickups(platform::ObjectPool& pool, const content::GameContent& content,
                 ICatHitEffect* catHit = nullptr);

// The cat's pickup trigger: a child of the cat with its own trigger circle.
void AddBonusCollector(platform::GameObject& catObject, const content::GameContent& content);

// The states a dog's body plays: "catIdle" (asleep), "catRun" (running up the screen), by the
// integer "state" as a walking unit sets it, and "cross" (running right, for the crossing).
std::shared_ptr<const platform::AnimationSet> DogAnimations(std::string_view breed, float fps,
                                                            std::string_view first = "catIdle");

}  // namespace game::scene
