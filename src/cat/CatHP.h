#pragma once
// The cat's health, on the outer of its two circles, and the coins of the run.
//
// While the cat's animator is in "catRun", every new contact with an "Obstacle" or "Enemy"
// costs health (an enemy two points, and message 1004 "CatHit"): the cat shakes and blinks,
// the screen's chromatic aberration flashes, the obstacle shakes and a hit mark plays at
// the contact point. There is no invulnerability period. The first point lost from full
// health pauses the health pickups of the main loot programme for its cooldown. When the
// health runs out the hit becomes fatal (CatHitEffect). Touching a box ("Consumable" with
// an Obstacle above it) only shakes the box.
//
// On the fatal hit the run's coins are banked into the profile and reported as acquired.

#include <memory>
#include <string>
#include <vector>

#include "cat/CatHitEffect.h"
#include "cat/ICatHealth.h"
#include "cat/IOneShotPlayer.h"
#include "cat/IUnitAnimator.h"
#include "core/BaseMessage.h"
#include "core/IntValue.h"
#include "core/InterfaceRef.h"
#include "effects/Blinkable.h"
#include "effects/Shakeable.h"
#include "platform/events/EventConnection.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/RetroTvFilter.h"
#include "platform/render/Sprite.h"
#include "platform/routine/Routine.h"

namespace game {

class GameController;
class LootSequence;

class CatHP : public platform::Component, public ICatHealth {
public:
    static constexpr int kMaxHP = 9;
    static constexpr float kFlashPeak = platform::RetroTvFilter::kHitFlashAberration;
    static constexpr float kFlashTime = 0.1f;

    std::shared_ptr<IntValue> hp = MakeHealthValue();  // observable by the GUI
    platform::Handle<GameController> gc;
    platform::Handle<CatHitEffect> catHit;
    platform::Handle<Shakeable> shakeable;
    platform::Handle<Blinkable> blinkable;
    InterfaceRef<IUnitAnimator> catAnimator;
    std::vector<std::string> hitSound;
    InterfaceRef<IOneShotPlayer> audioSrc;
    std::string animHP;                          // template of the hit mark
    std::vector<platform::SpritePtr> x1x2Coins;  // not read
    std::shared_ptr<LootSequence> mainLootSequence;
    int maxHP = 0;  // written directly at the start of a run

    // ICatHealth.
    void Reset() override;
    void CancelFlashingAndShaking() override;
    void LoadFromProfile(int max, int value) override;
    int HP() const override { return hp ? hp->Value() : 0; }
    void SetHP(int value) override;
    int MaxHP() const override { return maxHP; }
    int Coins() const override { return coins; }
    void SetCoins(int value) override { coins = value; }
    int CoinsMultiplier() const override { return coinsMultiplier; }
    void SetCoinsMultiplier(int value) override { coinsMultiplier = value; }
    IOneShotPlayer* AudioSrc() const override { return audioSrc.Get(); }

    // Clamped to [0, 9].
    void SetMaxHP(int value);
    void HandleAberrationChange(float value);
    bool KolbasaOnCooldown() const;
    // A value that holds what is written (not a constant).
    static std::shared_ptr<IntValue> MakeHealthValue();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void OnCatHit(platform::GameObject* other);
    void Hit(platform::Collider& other, bool enemy);
    void PlayHitSound();
    void FlashScreen();
    void SpawnHitMark(platform::Vec3 point, bool enemy);
    platform::Routine KolbasaCooldown(std::shared_ptr<LootSequence> sequence);

    platform::Handle<platform::RetroTvFilter> screenEffects;
    BaseMessage catHitMessage;  // message 1004, the same every time
    platform::RoutineId flashingBoost{};
    platform::RoutineId kolbasaOnCooldown{};
    platform::EventConnection hitConnection;
    int coins = 0;
    int coinsMultiplier = 1;
};

}  // namespace game
