/*
 * SetUp assembles the scene, a derived test registers a template with Register, Spawn takes a copy
 * from the pool into the room, and Touch hands its collider to the collector. The test then reads
 * the outcome from the fakes, from the recorded messages or from the pickup itself. The fakes hold
 * plain state that the cat, the collector and the test share. A name has to be registered before
 * it is spawned. SetUp also swaps process-wide state (preferences, current pool, console logging),
 * which TearDown puts back.
 */
#pragma once
// A small world for the pickups: a game controller, a cat with stand-ins for its health,
// fatal hit, animator, sound and the GUI, a collector child, and an object pool with pickup
// templates built here. Contacts are delivered straight to the collector.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cat/CatController.h"
#include "cat/ICatHealth.h"
#include "cat/ICatHitEffect.h"
#include "cat/IOneShotPlayer.h"
#include "cat/IUnitAnimator.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/IGuiController.h"
#include "core/Pooleable.h"
#include "pickups/BonusCollector.h"
#include "pickups/Consumable.h"
#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"

namespace game::testing {

struct FakeSound : platform::Component, IOneShotPlayer {
    std::vector<std::string> played;
    // The view is copied into a string, so the record stays valid after the caller's text is gone.
    void PlayOneShot(std::string_view clip) override { played.emplace_back(clip); }
};

struct FakeAnimator : platform::Component, IUnitAnimator {
    std::string current = "catRun";
    void SetInteger(std::string_view, int value) override {
        // The parameter's name is ignored: 1 gives catRun, 0 gives catIdle and any other value
        // catHit. IsInState sees the new state at once, with no transition time.
        current = value == 1 ? "catRun" : value == 0 ? "catIdle" : "catHit";
    }
    bool IsInState(int, std::string_view name) const override { return name == current; }
};

struct FakeHitEffect : platform::Component, ICatHitEffect {
    platform::Event<platform::GameObject*> hit;
    // Handed out by reference, so what subscribes through the interface is what a test raises and
    // counts through the field.
    platform::Event<platform::GameObject*>& CatHitEvent() override { return hit; }
    void Reset() override {}
};

// Health as the real one keeps it: clamped to [-1, MaxHP()].
struct FakeHealth : platform::Component, ICatHealth {
    int hp = 3, maxHP = 5, coins = 0, multiplier = 1;
    FakeSound* sound = nullptr;
    void Reset() override {}
    void CancelFlashingAndShaking() override {}
    void LoadFromProfile(int max, int value) override {
        // The maximum goes first because SetHP clamps to it: from the initial 5, loading (8, 7)
        // gives 7, while the other order would stop at 5.
        maxHP = max;
        SetHP(value);
    }
    int HP() const override { return hp; }
    // With a maximum of 5, SetHP(9) stores 5 and SetHP(-4) stores -1.
    void SetHP(int value) override { hp = std::clamp(value, -1, maxHP); }
    int MaxHP() const override { return maxHP; }
    int Coins() const override { return coins; }
    void SetCoins(int value) override { coins = value; }
    int CoinsMultiplier() const override { return multiplier; }
    void SetCoinsMultiplier(int value) override { multiplier = value; }
    IOneShotPlayer* AudioSrc() const override { return sound; }
};

struct FakeGui : platform::Component, IGuiController {
    platform::SpritePtr shown;
    int shows = 0, hides = 0;
    void OnPause() override {}
    void ShowBoostImage(const platform::SpritePtr& icon) override {
        shown = icon;
        ++shows;
    }
    void HideBoostImage() override {
        // A null picture means nothing is on show; the counters keep the history.
        shown.reset();
        ++hides;
    }
};

class PickupWorld : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        platform::Time::Reset();
        // The store in use before is kept so that TearDown can install it again.
        previous = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        platform::ObjectPool::SetCurrent(&pool);
        platform::GameObject& o = scene.CreateObject("GameController");
        o.SetTag("GameController");
        gc = &o.AddComponent<GameController>();
        // A flat curve and a multiplier of 1 keep the speed from growing with time, so tests can
        // work out distances from seconds.
        gc->speedup = platform::FloatCurve::Constant(0, 1000, 1);
        gc->SetInternalMultiplier(1.0f);
        platform::GameObject& g = scene.CreateObject("GUI");
        g.SetTag("GUIController");
        gui = &g.AddComponent<FakeGui>();

        platform::GameObject& c = scene.CreateObject("Cat");
        // Inactive while its parts and children are added and wired; it is activated last, so
        // anything that starts on activation finds them in place.
        c.SetActive(false);
        c.SetTag("Player");
        c.transform().SetPosition({0, 0, 0});
        animator = &c.AddComponent<FakeAnimator>();
        sound = &c.AddComponent<FakeSound>();
        health = &scene.CreateObject("health", &c).AddComponent<FakeHealth>();
        health->sound = sound;
        hit = &scene.CreateObject("hit", &c).AddComponent<FakeHitEffect>();
        cat = &c.AddComponent<CatController>();
        cat->SetAnimator(animator);
        platform::GameObject& collectorObject = scene.CreateObject("bonusCollector", &c);
        collector = &collectorObject.AddComponent<BonusCollector>();
        collector->catAnimator = animator;
        c.SetActive(true);

        room = &scene.CreateObject("room");
        // Away from the origin, so a child's local position differs from its world position.
        room->transform().SetPosition({0.3f, 2.0f, 0});
        // A message whose data is not an int is left out of the payloads.
        consumed = GameBus::SubscribeTo(Consumable::MSGItemConsumed, [this](const BaseMessage& m) {
            if (const int* type = m.DataAs<int>())
                payloads.push_back(*type);
        });
        opened = GameBus::SubscribeTo(Consumable::MSGBoxOpened,
                                      [this](const BaseMessage&) { ++boxesOpened; });
    }

    void TearDown() override {
        // The pool is a member and dies with the fixture, so the global pointer has to let go of
        // it first.
        platform::ObjectPool::SetCurrent(nullptr);
        platform::TweenEngine::Main().Cancel(nullptr);
        platform::Preferences::Install(std::move(previous));
        platform::Log::SetConsoleEnabled(true);
    }

    // A pickup template: the consumable and the pooled parts on the root (tagged
    // "Consumable", with a box trigger), its picture on a child.
    template <class T, class Setup>
    void Register(const std::string& name, Setup setup) {
        // The setup is captured by copy because the builder can run after Register has returned;
        // the scene is reached through the root for the same reason.
        pool.RegisterTemplate(name, [setup](platform::GameObject& root) {
            root.SetTag("Consumable");
            root.AddComponent<Pooleable>();
            root.AddComponent<platform::BoxCollider>(platform::Vec2{0.2f, 0.2f}).SetTrigger(true);
            // Made before the setup runs, so the picture is child 0 of the root; setups that add
            // children of their own may look it up by that index.
            platform::GameObject& picture = root.scene().CreateObject("picture", &root);
            picture.AddComponent<platform::SpriteRenderer>().SetSprite(
                std::make_shared<platform::Sprite>());
            setup(root.AddComponent<T>(), root);
        });
    }

    template <class T>
    T& Spawn(const std::string& name, platform::Vec3 at = {0.0f, 0.5f, 0.0f}) {
        platform::GameObject* o = pool.Spawn(name, at, 0.0f, room);
        EXPECT_NE(o, nullptr);
        return *o->GetComponent<T>();
    }

    // The cat's collector touches the pickup's first collider.
    void Touch(platform::Component& pickup) {
        Touch(*pickup.gameObject().GetComponent<platform::Collider>());
    }
    void Touch(platform::Collider& collider) { collector->NotifyTriggerEnter(collider); }

    platform::Random::Override random{3};
    std::unique_ptr<platform::PreferencesStore> previous;
    // Declared before the pool and the driver, which hold on to it: members are built in this
    // order and destroyed in reverse, so the scene outlives both.
    platform::Scene scene;
    platform::ObjectPool pool{scene};
    // Steps of 0.1 s: RunFor(1.0) is about ten frames, and timings in tests need a tolerance of
    // about one step.
    platform::FixedStepClock clock{0.1};
    platform::FrameDriver driver{scene, clock};
    platform::LogCapture log;
    // The scene owns the objects behind these pointers; they are null until SetUp fills them.
    GameController* gc = nullptr;
    FakeGui* gui = nullptr;
    FakeAnimator* animator = nullptr;
    FakeSound* sound = nullptr;
    FakeHealth* health = nullptr;
    FakeHitEffect* hit = nullptr;
    CatController* cat = nullptr;
    BonusCollector* collector = nullptr;
    platform::GameObject* room = nullptr;
    platform::Subscription consumed, opened;
    std::vector<int> payloads;
    int boxesOpened = 0;
};

}  // namespace game::testing
