#pragma once
// Base of the pickups: a copy lies in a room (spawned, collectable), is consumed when the
// cat's collector touches it (its colliders go off, its look changes), runs its effect for
// `duration` seconds of game time (detached from its room, so it outlives it) and is then
// cancelled and given back to the pool. An instant pickup (duration 0 or less) is cancelled
// inside EnableEffect and stays in its room without colliders. A fatal hit cancels every
// running effect whose cat it was.
//
// The countdown runs only between collection and cancel: a pickup that was never collected
// stays collectable however long it lies there, and its cancel step (which needs the cat
// that collected it) never runs. A consumed pickup is not collected again until it is
// spawned anew, even when several of its colliders are touched in one step.
//
// The cat is reached through the context the collector passes (the cat's object): its
// health (ICatHealth) and its fatal-hit event (ICatHitEffect) are found below the context's
// parent, or below the context itself when it has none.

#include <cstdint>
#include <string>
#include <vector>

#include "cat/ICatHealth.h"
#include "cat/ICatHitEffect.h"
#include "core/IGuiController.h"
#include "core/InterfaceRef.h"
#include "platform/anim/Animator.h"
#include "platform/events/EventConnection.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class GameController;

class Consumable : public platform::Component {
public:
    static constexpr std::int32_t ConsumableMSG = 2000;  // names the range, never published
    static constexpr std::int32_t MSGBoxOpened = 2001;
    static constexpr std::int32_t MSGItemConsumed = 2002;

    // Per template.
    int amount = 0;
    float duration = 10.0f;
    platform::SpritePtr icon;  // optional: shown in the GUI's boost image while it runs
    platform::Handle<platform::SpriteRenderer> numberPop;
    std::vector<std::string> audioClips;  // one is played at random on pickup
    // Found when created (set before to override).
    std::vector<platform::Handle<platform::Animator>> anim;
    platform::Handle<platform::SpriteRenderer> sprite;
    InterfaceRef<IGuiController> gui;

    int Amount() const { return amount; }
    float Duration() const { return duration; }
    float PassedDuration() const { return passedDuration; }
    platform::GameObject* SavedContext() const { return savedContext.Get(); }
    // Consumed since it was last spawned.
    bool Consumed() const { return consumed; }
    // The effect was started and has not been cancelled yet.
    bool Running() const { return running; }

    // Fresh and collectable: "idle" on every animator, the picture back, every collider of
    // the copy on, nothing counted.
    virtual void SpawnEffect();
    // The immediate reaction to the touch; context is the parent object of the collector.
    virtual void ConsumeEffect(platform::GameObject& context);
    // Starts the effect.
    virtual void EnableEffect(platform::GameObject& context);
    // Ends the effect.
    virtual void CancelEffect();
    // The fatal hit of the cat that collected it.
    void OnCatHit(platform::GameObject* other);
    // Connects to the cat's hit event without listening yet, so the first collection of a
    // pooled copy adds no listener (the pool's warm-up calls it).
    void PrepareCatHit(ICatHitEffect& hit);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnSpawn() override;
    // Given back while its effect ran (a run reset): nothing of it keeps listening.
    void OnDespawn() override;

    GameController* Controller() const;
    // The object the cat's parts are searched below: the context's parent, or the context.
    static platform::GameObject& CatRoot(platform::GameObject& context);
    static ICatHealth* HealthBelow(platform::GameObject& context);
    static ICatHitEffect* HitEffectBelow(platform::GameObject& context);
    // Plays one random clip of audioClips through the cat's sound source, when both exist.
    void PlayRandomClip(platform::GameObject& context);
    // Every collider of the copy, its children's too.
    void EnableColliders(bool enabled);
    // Listens to the cat's fatal hit while the effect runs. The connection to a cat is made
    // once and kept across uses (a pooled pickup is collected again and again, and each new
    // connection would allocate); between uses it stays deaf.
    void SubscribeToCatHit(ICatHitEffect& hit);
    void UnsubscribeFromCatHit() { hitListening = false; }
    void ShowIcon();
    void HideIcon(const char* missingGuiLog = "gui controller not initialized in consumable");
    // Leaves the room and keeps out of the pool while its effect runs; a Scrollable on the
    // copy (off while it lies in a room) carries it on with the world.
    void Detach();
    // Back into the pool (the object still exists).
    void Recycle();

    platform::Handle<platform::GameObject> savedContext;
    platform::Handle<GameController> gc;
    float passedDuration = 0.0f;
    bool consumed = false;
    bool running = false;

private:
    platform::SpritePtr restingPicture;  // the picture as the template made it
    platform::EventConnection hitConnection;
    const ICatHitEffect* hitSource = nullptr;  // compared only, never called
    bool hitListening = false;
    std::vector<platform::Animator*> animScratch;
};

}  // namespace game
