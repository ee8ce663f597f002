/*
 * Carries a pickup from spawn through touch and timed effect back to the pool. SpawnEffect resets
 * the copy, ConsumeEffect shows the reaction, EnableEffect starts the effect, and CancelEffect
 * ends it, called by the countdown or the cat's hit event. Three flags steer this: consumed bars
 * another collection, running lets the countdown advance, and hitListening decides whether a hit
 * is acted on. A derived class that overrides a step has to call the base version to keep these
 * flags right.
 */
#include "pickups/Consumable.h"

#include "cat/IOneShotPlayer.h"
#include "core/GameController.h"
#include "core/Pooleable.h"
#include "core/Scrollable.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace game {

namespace {

// Handles the colliders on the node itself, then goes down into each child, so colliders on nested
// parts switch too. The cast skips components of other kinds.
void SetCollidersBelow(platform::GameObject& node, bool enabled) {
    for (const auto& c : node.Components()) {
        if (auto* collider = dynamic_cast<platform::Collider*>(c.get()))
            collider->SetEnabled(enabled);
    }
    for (platform::Transform* child : node.transform().Children())
        SetCollidersBelow(child->gameObject(), enabled);
}

}  // namespace

void Consumable::OnCreate() {
    if (anim.empty()) {
        animScratch.clear();
        gameObject().GetComponentsInChildren(animScratch, true);
        for (platform::Animator* a : animScratch)
            anim.emplace_back(a);
    }
    if (!sprite)
        sprite = gameObject().GetComponentInChildren<platform::SpriteRenderer>(true);
    // Read before any clip has run on this copy; SpawnEffect later restores this picture.
    if (platform::SpriteRenderer* sr = sprite.Get())
        restingPicture = sr->GetSprite();
    if (!gui) {
        if (platform::GameObject* o = scene().FindWithTag("GUIController"))
            gui = InterfaceRef<IGuiController>::On(*o);
    }
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
}

GameController* Consumable::Controller() const {
    return gc.Get();
}

void Consumable::OnSpawn() {
    SpawnEffect();
}

void Consumable::OnDespawn() {
    // The connection itself is kept for the next use; only the reaction to it is switched off.
    UnsubscribeFromCatHit();
    running = false;
}

void Consumable::SpawnEffect() {
    for (const auto& a : anim) {
        if (platform::Animator* animator = a.Get())
            animator->Play("idle");
    }
    if (platform::SpriteRenderer* sr = sprite.Get()) {
        // A recycled copy may come back with the picture its last "consumed" clip cleared.
        if (restingPicture)
            sr->SetSprite(restingPicture);
        sr->SetEnabled(true);
    }
    // Undoes the switching off in ConsumeEffect, without which a recycled copy could not be
    // touched.
    EnableColliders(true);
    // Lying in its room it moves with the room; only a detached copy scrolls by itself.
    if (auto* scroll = gameObject().GetComponent<Scrollable>())
        scroll->SetEnabled(false);
    passedDuration = 0.0f;
    consumed = false;
    running = false;
}

void Consumable::ConsumeEffect(platform::GameObject& context) {
    savedContext = &context;
    consumed = true;
    for (const auto& a : anim) {
        if (platform::Animator* animator = a.Get())
            animator->SetTrigger("consumed");
    }
    if (icon)
        ShowIcon();
    // Every collider of the copy, so that neither this touch nor a later one collects it
    // again.
    EnableColliders(false);
    PlayRandomClip(context);
}

void Consumable::EnableEffect(platform::GameObject& context) {
    savedContext = &context;
    // Set here as well, so an effect started without ConsumeEffect still counts as consumed.
    consumed = true;
    // Without a hit event the effect still starts, but then no hit can end it early.
    if (ICatHitEffect* hit = HitEffectBelow(context)) {
        SubscribeToCatHit(*hit);
    } else {
        platform::Log::Error("wrong bonus context");
    }
    // A timed effect restarts its count from zero and leaves the room. An instant one is cancelled
    // at once with running still false, so CancelEffect does not recycle it.
    if (duration > 0.0f) {
        passedDuration = 0.0f;
        running = true;
        Detach();
    } else {
        CancelEffect();
    }
}

void Consumable::OnUpdate() {
    if (!running)
        return;  // uncollected, or already over: nothing counts down
    // With a duration of 0.05 and frames of 0.02 seconds the count goes 0.02, 0.04, 0.06, and the
    // effect ends on the third frame.
    passedDuration += platform::Time::DeltaTime();
    if (duration > 0.0f && passedDuration >= duration)
        CancelEffect();
}

void Consumable::CancelEffect() {
    if (icon)
        HideIcon();
    UnsubscribeFromCatHit();
    // The old value is kept because running is cleared before Recycle: a second cancel then finds
    // nothing running and does not return the copy twice.
    const bool wasRunning = running;
    running = false;
    // An instant or uncollected pickup is not returned here, nor is an object already being
    // destroyed.
    if (duration > 0.0f && wasRunning && !gameObject().IsDestroying())
        Recycle();
}

void Consumable::OnCatHit(platform::GameObject* /*other*/) {
    CancelEffect();
}

// The collector passes the cat's object, while health and hit event may sit on siblings of it;
// searching from the parent reaches those too.
platform::GameObject& Consumable::CatRoot(platform::GameObject& context) {
    platform::GameObject* parent = context.Parent();
    return parent != nullptr ? *parent : context;
}

ICatHealth* Consumable::HealthBelow(platform::GameObject& context) {
    return InterfaceRef<ICatHealth>::InChildren(CatRoot(context)).Get();
}

ICatHitEffect* Consumable::HitEffectBelow(platform::GameObject& context) {
    return InterfaceRef<ICatHitEffect>::InChildren(CatRoot(context)).Get();
}

void Consumable::PlayRandomClip(platform::GameObject& context) {
    if (audioClips.empty())
        return;
    const ICatHealth* health = HealthBelow(context);
    // The sound plays through the cat's source, so switching off or recycling the pickup is no
    // concern of this method.
    IOneShotPlayer* source = health != nullptr ? health->AudioSrc() : nullptr;
    if (source == nullptr)
        return;
    const int pick = platform::Random::Global().Range(0, static_cast<int>(audioClips.size()));
    source->PlayOneShot(audioClips[static_cast<std::size_t>(pick)]);
}

void Consumable::EnableColliders(bool enabled) {
    SetCollidersBelow(gameObject(), enabled);
}

void Consumable::PrepareCatHit(ICatHitEffect& hit) {
    // SubscribeToCatHit switches listening on, so the earlier state is saved and put back: an idle
    // copy stays deaf, and one whose effect is running goes on listening.
    const bool listening = hitListening;
    SubscribeToCatHit(hit);
    hitListening = listening;
}

void Consumable::SubscribeToCatHit(ICatHitEffect& hit) {
    // One subscription at a time: a second start of the effect replaces the first.
    if (hitSource != &hit || !hitConnection.IsActive()) {
        // The callback checks hitListening at the moment of the hit, which lets one lasting
        // connection serve many uses. It holds a pointer to this pickup, so the connection must
        // not outlive it.
        hitConnection = hit.CatHitEvent().Connect([this](platform::GameObject* other) {
            if (hitListening)
                OnCatHit(other);
        });
        // Remembered so that the next call with the same cat and a live connection skips
        // connecting.
        hitSource = &hit;
    }
    hitListening = true;
}

void Consumable::ShowIcon() {
    if (IGuiController* g = gui.Get()) {
        g->ShowBoostImage(icon);
    } else {
        platform::Log::Error("gui controller not initialized in consumable");
    }
}

void Consumable::HideIcon(const char* missingGuiLog) {
    if (IGuiController* g = gui.Get()) {
        g->HideBoostImage();
    } else {
        platform::Log::Error(missingGuiLog);
    }
}

void Consumable::Detach() {
    // Switched off for the length of the effect; Recycle switches it on again.
    if (auto* p = gameObject().GetComponent<Pooleable>())
        p->SetEnabled(false);
    transform().SetParent(nullptr);
    // What is left of it (an opened box, a coin's number) goes on moving with the world.
    if (auto* scroll = gameObject().GetComponent<Scrollable>())
        scroll->SetEnabled(true);
}

void Consumable::Recycle() {
    // Done before the despawn, so the copy goes into the pool with its Pooleable enabled for the
    // next life.
    if (auto* p = gameObject().GetComponent<Pooleable>())
        p->SetEnabled(true);
    if (platform::ObjectPool* pool = platform::ObjectPool::Current()) {
        pool->Despawn(gameObject());
    } else {
        platform::Log::Error("Pooleable '" + gameObject().Name() +
                             "' has no object pool to return to");
    }
}

}  // namespace game
