/*
 * Runs the dog from its first touch to the end of its chase. EnableEffect records the cat and both
 * x positions, sets raged and starts the DropBack routine, which moves the dog each frame until
 * the cat is far enough above and then calls Chase. CancelEffect can end either stage. raged
 * guards against a second wake-up and is cleared only by SpawnEffect, so a pooled dog must pass
 * through that before it can wake again.
 */
#include "pickups/DogConsumable.h"

#include <algorithm>

#include "cat/CatController.h"
#include "cat/LaserFollower.h"
#include "core/GameController.h"
#include "core/Pooleable.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "world/Room.h"

namespace game {

namespace {
constexpr float kShakeStrength = 0.03f;
constexpr float kShakeSeconds = 0.4f;
}  // namespace

void DogConsumable::OnCreate() {
    Consumable::OnCreate();
    if (!ctrl)
        ctrl = gameObject().GetComponentInChildren<DogController>(true);
}

// A pooled dog may still hold the cat and laser target of its last run, so these are dropped along
// with the flags.
void DogConsumable::OnSpawn() {
    SpawnEffect();
    if (DogController* dog = ctrl.Get()) {
        dog->StopChasing();
        dog->SetIdle();
        if (auto* follower = dog->gameObject().GetComponentInChildren<LaserFollower>(true))
            follower->SetLaser(nullptr);
    }
    spawnedX = transform().Position().x;
}

void DogConsumable::SpawnEffect() {
    EnableColliders(true);
    passedDuration = 0.0f;
    consumed = false;
    running = false;
    raged = false;
    // A drop-back still under way from the last use is stopped here, and clearing its id makes
    // DroppingBack() read false.
    if (dropBack.IsValid()) {
        StopRoutine(dropBack);
        dropBack = {};
    }
}

// Must come before EnableEffect on the same touch: that sets raged, after which no shake is
// started.
void DogConsumable::ConsumeEffect(platform::GameObject& /*context*/) {
    if (raged)
        return;
    Shake();
}

void DogConsumable::Shake() {
    const DogController* dog = ctrl.Get();
    const platform::SpriteRenderer* body = dog != nullptr ? dog->body.Get() : nullptr;
    if (body == nullptr)
        return;
    platform::Transform& t = body->transform();
    // An earlier tween on this transform is cancelled first, so that two shakes do not move it at
    // once.
    platform::TweenEngine::Main().Cancel(platform::TransformTweens::Target(t));
    platform::TransformTweens::ShakeLocal(t, kShakeStrength, kShakeSeconds);
}

CatController* DogConsumable::Cat() const {
    const DogController* dog = ctrl.Get();
    return dog != nullptr ? dog->Chasing() : nullptr;
}

void DogConsumable::EnableEffect(platform::GameObject& context) {
    // Its colliders stay on: every further touch of a woken dog is ignored.
    if (raged)
        return;
    savedContext = &context;
    consumed = true;
    // The fatal-hit event is looked for next to the cat's health, below its parent.
    const auto health = InterfaceRef<ICatHealth>::InChildren(CatRoot(context));
    if (platform::Component* component = health.GetComponent()) {
        platform::GameObject& owner = component->gameObject();
        platform::GameObject* above = owner.Parent();
        if (auto hit = InterfaceRef<ICatHitEffect>::InChildren(above != nullptr ? *above : owner))
            SubscribeToCatHit(*hit.Get());
    } else {
        platform::Log::Info("no catHP");
    }
    auto* cat = context.GetComponentInParent<CatController>(true);
    if (DogController* dog = ctrl.Get()) {
        dog->SetChasing(cat);
        if (auto* follower = dog->gameObject().GetComponentInChildren<LaserFollower>(true))
            follower->SetLaser(&context);
    }
    if (cat != nullptr)
        impactedX = cat->transform().Position().x;
    // Where it lay: a spawner may place a copy after the pool has spawned it.
    spawnedX = transform().Position().x;
    // Set before the routine starts, because DropBack loops only while raged is true.
    raged = true;
    dropBack = StartRoutine(DropBack());
}

platform::Routine DogConsumable::DropBack() {
    while (raged) {
        const CatController* cat = Cat();
        const DogController* dog = ctrl.Get();
        if (cat == nullptr || dog == nullptr)
            break;
        if (cat->transform().Position().y - transform().Position().y >= dog->ChaseDistance()) {
            // The routine ends by itself here, so its id is cleared before Chase and CancelEffect
            // then has nothing to stop.
            dropBack = {};
            Chase();
            co_return;
        }
        MoveToStartPos();
        co_await platform::NextFrame{};
    }
    dropBack = {};
}

void DogConsumable::MoveToStartPos() {
    passedDuration = 0.0f;
    const CatController* cat = Cat();
    const DogController* dog = ctrl.Get();
    if (cat == nullptr || dog == nullptr)
        return;
    const platform::Vec3 here = transform().Position();
    const platform::Vec3 catPos = cat->transform().Position();
    const float gap = dog->ChaseDistance();
    // t is the share of the chase distance already opened up. With a gap of 4 and the cat 1 above,
    // t is 0.25, so a slide from x 2 to x 6 stands at 3. A gap of 0 or less gives 1, which avoids
    // the division and puts the dog straight on the cat's line.
    const float t = gap > 0.0f ? std::clamp((catPos.y - here.y) / gap, 0.0f, 1.0f) : 1.0f;
    transform().SetPosition(
        platform::Vec3::Lerp({spawnedX, here.y, here.z}, {impactedX, here.y, catPos.z}, t));
}

void DogConsumable::Chase() {
    passedDuration = 0.0f;
    Detach();
    running = true;
    if (DogController* dog = ctrl.Get()) {
        dog->SetRun();
        dog->SetCurrentChaseDistance(dog->ChaseDistance());
        dog->RunChase();
    }
}

void DogConsumable::CancelEffect() {
    // Stopped before the early return below, so that the routine cannot start a chase after a
    // cancel.
    if (dropBack.IsValid()) {
        StopRoutine(dropBack);
        dropBack = {};
    }
    if (duration <= 0.0f || !raged)
        return;
    running = false;
    if (DogController* dog = ctrl.Get()) {
        dog->SetIdle();
        dog->StopChasing();
    }
    // Left behind in the room the cat is in, to scroll away with it.
    if (const GameController* controller = Controller()) {
        if (Room* room = controller->CurrentRoom())
            transform().SetParent(&room->transform(), true);
    }
    if (auto* p = gameObject().GetComponent<Pooleable>())
        p->SetEnabled(true);
    UnsubscribeFromCatHit();
}

}  // namespace game
