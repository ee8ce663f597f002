/*
 * Turns the run animation's two foot events into pooled prints and a step sound. Each event goes
 * through Step, which decides whether a print is due and what its parent is, then SpawnPrint takes
 * one from the pool and sets its drawing order, mirroring and camera. The active flag, kept up to
 * date by the item listener, gates the sound and, outside previews, the prints.
 */
#include "cat/Footsteps.h"

#include "core/GameController.h"
#include "core/Pooleable.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "world/Room.h"

namespace game {

void Footsteps::OnCreate() {
    // The listener's set-up first: without it the prints never hear their item.
    PurchasableItemsListener::OnCreate();
    body = gameObject().GetComponent<platform::SpriteRenderer>();
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    // Without an animator nothing here calls Left() or Right(), so no prints appear.
    if (auto* animator = gameObject().GetComponent<platform::Animator>()) {
        animator->RegisterAnimationEvent(
            "Left", [this] { Left(); }, this);
        animator->RegisterAnimationEvent(
            "Right", [this] { Right(); }, this);
    }
}

void Footsteps::OnActiveStatusEventRaised(bool isActive, const PurchasableItem& item) {
    PurchasableItemsListener::OnActiveStatusEventRaised(isActive, item);
    active = isActive;
}

void Footsteps::Step(bool left) {
    if (!active && !preview)
        return;
    const GameController* controller = gc.Get();
    Room* room = controller != nullptr ? controller->CurrentRoom() : nullptr;
    // A non-null room implies a non-null controller, so the dereference is sound. While the run is
    // frozen a preview still falls through to stepsParent, and a cat that is not a preview leaves
    // no print.
    if (room != nullptr && controller->InternalMultiplier() > 0.0f)
        SpawnPrint(left, &room->gameObject());
    else if (preview && stepsParent)
        SpawnPrint(left, stepsParent.Get());
    IOneShotPlayer* source = audioSrc.Get();
    auto* component = audioSrc.GetComponent();
    // The sound does not depend on a print having been made. It needs active, so a preview without
    // the active item stays silent.
    if (source != nullptr && component != nullptr && component->IsActiveAndEnabled() && active &&
        !sound.empty())
        source->PlayOneShot(sound);
}

platform::GameObject* Footsteps::SpawnPrint(bool left, platform::GameObject* parent) {
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    const platform::GameObject* paw = left ? leftPos.Get() : rightPos.Get();
    // Null is returned when there is no pool, template or paw, or when the pool hands nothing out;
    // Step ignores the result.
    if (pool == nullptr || step.empty() || paw == nullptr)
        return nullptr;
    const float rotation = transform().Rotation();
    platform::GameObject* print = pool->Spawn(step, paw->transform().Position(), rotation, parent);
    if (print == nullptr)
        return nullptr;
    if (auto* sr = print->GetComponentInChildren<platform::SpriteRenderer>(true)) {
        // Two orders below the body, so a body at 10 puts its prints at 8. Pooled prints may carry
        // an earlier value, hence setting it at each spawn.
        if (const platform::SpriteRenderer* b = body.Get())
            sr->SetSortingOrder(b->SortingOrder() - 2);
        sr->SetFlip(!left, false);  // one print picture, mirrored for the right paws
    }
    // The camera is handed over at each spawn, because the print needs it to tell when it has left
    // the view.
    if (auto* pooled = print->GetComponent<Pooleable>())
        pooled->SetCam(cam.Get());
    return print;
}

}  // namespace game
