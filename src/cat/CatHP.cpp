/*
 * Turns trigger contacts of the outer circle into lost health, feedback and, when health runs out,
 * the fatal hit. OnTriggerEnter filters the contacts and hands harmful ones to Hit, which starts
 * the effects, lowers hp and calls CatHitEffect::CatHit at zero or below. That raises the event
 * subscribed to in OnEnable, and OnCatHit then settles the run: effects cancelled, health at 0,
 * coins banked. Reset clears coins and effects but leaves the health alone; LoadFromProfile sets
 * that.
 */
#include "cat/CatHP.h"

#include <algorithm>

#include "analytics/AnalyticsProxy.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/GameSettings.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenEngine.h"
#include "world/LootSequence.h"
#include "world/Obstacle.h"

namespace game {
namespace {

// A substring match, so a longer tag that contains the word counts too.
bool TagHas(const platform::GameObject& o, std::string_view word) {
    return o.Tag().find(word) != std::string::npos;
}

}  // namespace

std::shared_ptr<IntValue> CatHP::MakeHealthValue() {
    auto value = std::make_shared<IntValue>();
    value->useConstant = false;
    return value;
}

void CatHP::OnCreate() {
    // Built once: a text payload copied into every enemy hit's message would allocate.
    catHitMessage = BaseMessage::Create(this, GameController::MSGCatHit, std::string("CatHit"));
    // Without a main camera at this point the filter stays unset, and FlashScreen looks for it
    // again.
    if (platform::Camera* camera = platform::Camera::Main())
        screenEffects = camera->gameObject().GetComponent<platform::RetroTvFilter>();
}

void CatHP::OnEnable() {
    platform::GameObject* root = gameObject().Parent();
    if (root == nullptr)
        root = &gameObject();
    // The search starts at the parent, because the inner circle with the fatal hit need not lie
    // below this object; inactive objects count as well.
    if (!catHit)
        catHit = root->GetComponentInChildren<CatHitEffect>(true);
    if (CatHitEffect* hit = catHit.Get())
        hitConnection =
            hit->CatHitEvent().Connect([this](platform::GameObject* other) { OnCatHit(other); });
}

// The connected callback captures a bare this, so it must not stay connected while the component
// is disabled or gone.
void CatHP::OnDisable() {
    hitConnection.Release();
}

void CatHP::SetHP(int value) {
    if (!hp)
        return;
    // The floor is -1, not 0: an enemy hit at health 1 goes 1, 0, -1. The inner max keeps the
    // upper bound from dropping below the lower one, which std::clamp does not allow.
    hp->SetValue(std::clamp(value, -1, std::max(-1, maxHP)));
}

void CatHP::SetMaxHP(int value) {
    maxHP = std::clamp(value, 0, kMaxHP);
}

// maxHP has to be stored first, as SetHP clamps against it: going from a maximum of 3 to 9 with
// value 9, the other order would leave the health at 3.
void CatHP::LoadFromProfile(int max, int value) {
    maxHP = max;
    SetHP(value);
}

void CatHP::Reset() {
    coins = 0;
    CancelFlashingAndShaking();
    if (flashingBoost.IsValid()) {
        StopRoutine(flashingBoost);
        flashingBoost = {};
    }
    platform::RetroTvFilter* filter = screenEffects.Get();
    if (filter != nullptr) {
        // The tween is keyed to the filter and can outlive this component, so its callback reaches
        // it through a handle and does nothing once it is gone.
        const platform::Handle<CatHP> self(this);
        platform::TweenEngine::Main()
            .TweenFloat(filter, 0.0f, 0.0f, kFlashTime,
                        [self](float v) {
                            if (CatHP* h = self.Get())
                                h->HandleAberrationChange(v);
                        })
            .SetEase(platform::Ease::StrongInOut);
    }
}

void CatHP::CancelFlashingAndShaking() {
    if (Shakeable* s = shakeable.Get())
        s->Cancel();
    if (Blinkable* b = blinkable.Get())
        b->Cancel();
}

void CatHP::HandleAberrationChange(float value) {
    if (platform::RetroTvFilter* filter = screenEffects.Get())
        filter->SetChromaticAberration(value);
}

// A valid id alone is not enough: it is cleared when the routine finishes by itself, but stays set
// if the routine is stopped from elsewhere.
bool CatHP::KolbasaOnCooldown() const {
    return kolbasaOnCooldown.IsValid() && scene().Routines().IsRunning(kolbasaOnCooldown);
}

void CatHP::OnTriggerEnter(platform::Collider& other) {
    const IUnitAnimator* animator = catAnimator.Get();
    if (animator == nullptr || !animator->IsInState(0, "catRun"))
        return;
    // The animator leaves "catRun" a frame after the fatal hit; contacts of the same step
    // no longer count.
    if (const CatHitEffect* fatal = catHit.Get(); fatal != nullptr && fatal->FatalHitTaken())
        return;
    const platform::GameObject& o = other.gameObject();
    // The enemy test comes first, so a tag containing both words costs two points.
    const bool enemy = TagHas(o, "Enemy");
    if (enemy || TagHas(o, "Obstacle")) {
        Hit(other, enemy);
    } else if (TagHas(o, "Consumable")) {
        if (Obstacle* box = o.GetComponentInParent<Obstacle>(true)) {
            box->OnObstacleHit();
            PlayHitSound();
        }
    }
}

void CatHP::Hit(platform::Collider& other, bool enemy) {
    platform::Vec3 point = transform().Position();
    // The mark goes on the cat's own edge (pointA belongs to this collider), flattened to z 0.
    // Without a collider the cat's position serves.
    if (const auto* mine = gameObject().GetComponent<platform::Collider>()) {
        const platform::ClosestPoints contact = mine->Distance(other);
        point = {contact.pointA.x, contact.pointA.y, 0.0f};
    }
    if (Shakeable* s = shakeable.Get())
        s->Shake();
    PlayHitSound();
    Obstacle* obstacle = other.gameObject().GetComponentInParent<Obstacle>(true);
    if (obstacle != nullptr)
        obstacle->OnObstacleHit();
    if (Blinkable* b = blinkable.Get())
        b->Blink();
    FlashScreen();

    // The pause of the health pickups belongs to the first point lost from full health,
    // whatever the hit costs: judge it by the health before the hit.
    const bool wasFull = HP() == maxHP;
    SetHP(HP() - 1);
    // Two steps of one point: from 2 an enemy hit leaves 0 and is fatal, where an obstacle would
    // leave 1. From 9 it leaves 7, so a later test for "one below full" would miss it.
    if (enemy) {
        SetHP(HP() - 1);
        GameBus::Publish(catHitMessage);
    }
    if (wasFull && mainLootSequence) {
        // A cooldown still running from an earlier loss must be stopped, or its end would resume
        // the pickups before the new pause is over.
        if (kolbasaOnCooldown.IsValid())
            StopRoutine(kolbasaOnCooldown);
        kolbasaOnCooldown = StartRoutine(KolbasaCooldown(mainLootSequence));
    }
    SpawnHitMark(point, enemy);
    // Comes last, because the fatal hit cancels the shake and blink started above. With Immortal
    // set CatHit returns at once, and the health stays at 0 or -1.
    if (HP() <= 0) {
        if (CatHitEffect* hit = catHit.Get())
            hit->CatHit(point, obstacle != nullptr ? &obstacle->gameObject() : &other.gameObject());
    }
}

void CatHP::PlayHitSound() {
    IOneShotPlayer* source = audioSrc.Get();
    if (source == nullptr || hitSound.empty())
        return;
    // The upper bound is exclusive, so the pick is a valid index; the empty list was turned away
    // above.
    const int pick = platform::Random::Global().Range(0, static_cast<int>(hitSound.size()));
    source->PlayOneShot(hitSound[static_cast<std::size_t>(pick)]);
}

void CatHP::FlashScreen() {
    if (GameSettings::ReducedFlashing())
        return;  // the comfort setting: no chromatic flash
    if (!screenEffects) {
        if (platform::Camera* camera = platform::Camera::Main())
            screenEffects = camera->gameObject().GetComponent<platform::RetroTvFilter>();
    }
    platform::RetroTvFilter* filter = screenEffects.Get();
    if (filter == nullptr)
        return;
    const platform::Handle<CatHP> self(this);
    const auto set = [self](float v) {
        if (CatHP* h = self.Get())
            h->HandleAberrationChange(v);
    };
    auto& tweens = platform::TweenEngine::Main();
    // The flash is two tweens in a row: up during the first 0.1 s, then down after a delay of the
    // same length, 0.2 s in all. Changing kFlashTime moves both together. Real time keeps it going
    // when game time is slowed or stopped.
    tweens.TweenFloat(filter, 0.0f, kFlashPeak, kFlashTime, set)
        .SetEase(platform::Ease::Linear)
        .SetRealTime();
    tweens.TweenFloat(filter, kFlashPeak, 0.0f, kFlashTime, set)
        .SetEase(platform::Ease::Linear)
        .SetDelay(kFlashTime)
        .SetRealTime();
}

void CatHP::SpawnHitMark(platform::Vec3 point, bool enemy) {
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    if (pool == nullptr || animHP.empty())
        return;
    platform::GameObject* mark = pool->Spawn(animHP, point, 0.0f);
    if (mark == nullptr)
        return;
    auto* animator = mark->GetComponentInChildren<platform::Animator>(true);
    if (animator == nullptr)
        return;
    // Moving the animator's parent leaves the animator's own offset from it intact.
    if (platform::GameObject* holder = animator->gameObject().Parent())
        holder->transform().SetPosition(point);
    animator->StopPlayback();
    animator->Play(enemy ? "enemyHit" : "obstacleHit");
}

// The sequence is taken by value, so the coroutine owns a share of it across the wait and resumes
// the same one it paused, even if mainLootSequence is replaced meanwhile.
platform::Routine CatHP::KolbasaCooldown(std::shared_ptr<LootSequence> sequence) {
    sequence->On9To8HPEvent(false);
    co_await platform::WaitForSeconds{sequence->KolbasaCooldown()};
    sequence->On9To8HPEvent(true);
    kolbasaOnCooldown = {};
}

void CatHP::OnCatHit(platform::GameObject* /*other*/) {
    CancelFlashingAndShaking();
    // A touch of the core or a wall is fatal with health left, so it is emptied here; this also
    // lifts a -1 back to 0.
    SetHP(0);
    GameController* controller = gc.Get();
    if (coins > 0 && controller != nullptr)
        controller->Profile().AddCoins(coins);  // through the data manager: both coin keys
    // Reported even when coins is 0, unlike the banking above. The coins are not cleared here but
    // in Reset.
    if (AnalyticsProxy* analytics = AnalyticsProxy::Current())
        analytics->ItemAcquired(AcquisitionType::Soft, "run", coins, "coins");
}

}  // namespace game
