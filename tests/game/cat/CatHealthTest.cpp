/*
 * Lets a cat with its real health, fatal hit, shake, blink and explosion touch furniture, dogs and
 * walls, and checks what each contact costs and shows. Contacts are made by calling
 * NotifyTriggerEnter directly: on the health for the outer circle, on the hit effect for the inner
 * one. Health loss may lead on to a fatal hit, which banks the run's coins, reports them to
 * analytics and stays spent until Start begins another run. The object pool, preferences, time
 * scale and tweens are process-wide, so SetUp and TearDown bracket them. A separate test at the
 * end covers the fading footprint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsProxy.h"
#include "cat/BoomController.h"
#include "cat/CatController.h"
#include "cat/CatHP.h"
#include "cat/CatHitEffect.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/GameSettings.h"
#include "core/IntValue.h"
#include "effects/Blinkable.h"
#include "effects/Shakeable.h"
#include "effects/Step.h"
#include "platform/anim/AnimationSetLoader.h"
#include "platform/anim/Animator.h"
#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/RetroTvFilter.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"
#include "world/LootSequence.h"
#include "world/Obstacle.h"

namespace game {
namespace {

using platform::GameObject;

// Ignores what it is told and reports the state named in current. That name decides whether a
// contact counts: catIdle and catHit make it free.
struct Animator : platform::Component, IUnitAnimator {
    std::string current = "catRun";
    void SetInteger(std::string_view, int) override {}
    bool IsInState(int, std::string_view name) const override { return name == current; }
};

struct Sound : platform::Component, IOneShotPlayer {
    std::vector<std::string> played;
    void PlayOneShot(std::string_view clip) override { played.emplace_back(clip); }
};


// Flattens a report into one string of kind, context, amount and item, such as "0 run 7 coins", so
// a whole sequence can be compared at once. The extra data is dropped.
struct Acquisitions final : IAnalyticsProvider {
    std::vector<std::string> seen;
    void ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                      std::string_view item, const AnalyticsData*) override {
        seen.push_back(std::to_string(static_cast<int>(kind)) + " " + std::string(context) + " " +
                       std::to_string(amount) + " " + std::string(item));
    }
};

// The mark begins in the state "empty", and each kind of contact has a state of its own, so the
// current state name tells a test which contact spawned the mark. The frames need no pictures,
// because the sprite lookup in SetUp returns none.
constexpr const char* kMarks = R"({
  "defaultState": "empty",
  "clips": [{"name": "enemyHit", "loop": false, "frames": ["", ""]},
            {"name": "obstacleHit", "loop": false, "frames": ["", ""]}],
  "states": [{"name": "empty", "clip": ""}, {"name": "enemyHit"}, {"name": "obstacleHit"}]
})";

// A cat with its two circles, the health with shake and blink, the fatal hit with an
// explosion, on a scene with the controller, a camera with the hit flash's filter, the
// analytics proxy, a pool with the hit mark, and things to bump into.
class CatHealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        platform::Time::Reset();
        previous = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        platform::ObjectPool::SetCurrent(&pool);
        auto marks = platform::AnimationSetLoader::SetFromText(kMarks, [](std::string_view) {
                         return platform::SpritePtr{};
                     }).value;
        // The animation set is captured by value because the builder runs at spawns long after
        // this local is gone. Each root it builds is remembered, so that MarkState and
        // PutMarksBack can find it.
        pool.RegisterTemplate("mark", [this, marks](GameObject& root) {
            markCopies.emplace_back(&root);
            GameObject& m = root.scene().CreateObject("mark", &root);
            m.AddComponent<platform::SpriteRenderer>();
            m.AddComponent<platform::Animator>().SetAnimationSet(marks);
        });

        GameObject& camera = scene.CreateObject("camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<platform::Camera>();
        filter = &camera.AddComponent<platform::RetroTvFilter>();

        GameObject& controller = scene.CreateObject("GameController");
        controller.SetTag("GameController");
        gc = &controller.AddComponent<GameController>();
        scene.CreateObject("analytics").AddComponent<AnalyticsProxy>().AddProvider(&acquired);
        // Counts dog bites, which are announced on the bus; a graze or a core hit is expected to
        // leave this count alone.
        sub = GameBus::Instance().Subscribe([this](const BaseMessage& m) {
            if (m.id == GameController::MSGCatHit)
                ++bites;
        });

        GameObject& c = scene.CreateObject("Cat");
        c.SetActive(false);
        // Two nested transforms: the fatal hit's throwback works on the outer one and the shake on
        // the inner one, so neither writes over the other.
        GameObject& turning = scene.CreateObject("bodyRotation", &c);
        GameObject& bodyObject = scene.CreateObject("body", &turning);
        body = &bodyObject.AddComponent<platform::SpriteRenderer>();
        animator = &bodyObject.AddComponent<Animator>();
        sound = &c.AddComponent<Sound>();

        GameObject& boomObject = scene.CreateObject("boom", &c);
        boom = &boomObject.AddComponent<BoomController>();

        GameObject& h = scene.CreateObject("hit", &c);
        // The inner circle, less than half the radius of the outer 0.11 one. It is the one that
        // meets a core, while the outer circle takes grazes and bites.
        h.AddComponent<platform::CircleCollider>(0.05f).SetTrigger(true);
        hit = &h.AddComponent<CatHitEffect>();
        hit->_throwbackTarget = &turning;
        hit->boomCtrl = boom;
        hit->catAnimator = animator;

        GameObject& o = scene.CreateObject("health", &c);
        outer = &o.AddComponent<platform::CircleCollider>(0.11f);
        outer->SetTrigger(true);
        hit->outerCircle = outer;
        shake = &o.AddComponent<Shakeable>();
        shake->shakeTarget = &bodyObject;
        blink = &o.AddComponent<Blinkable>();
        blink->blinkCat = std::make_shared<platform::Material>();
        hp = &o.AddComponent<CatHP>();
        hp->gc = gc;
        hp->shakeable = shake;
        hp->blinkable = blink;
        hp->catAnimator = animator;
        // A single clip, so the sound of a contact is known in advance.
        hp->hitSound = {"bump"};
        hp->audioSrc = sound;
        hp->animHP = "mark";
        // Two seconds, which the cooldown test straddles with checks at 1.9 and 2.1.
        loot->kolbasaKooldown = 2.0f;
        hp->mainLootSequence = loot;

        cat = &c.AddComponent<CatController>();
        cat->body = body;
        cat->catHP = hp;
        // Enabled only after the wiring above, so that the components wake with their references
        // in place.
        c.SetActive(true);
        fatal = hit->CatHitEvent().Connect([this](GameObject*) { ++fatalHits; });
        Start(3, 3);
    }
    void TearDown() override {
        platform::TweenEngine::Main().Cancel(nullptr);
        // The pool is a member of the fixture, so the process-wide pointer to it must be cleared
        // before it is destroyed.
        platform::ObjectPool::SetCurrent(nullptr);
        platform::Preferences::Install(std::move(previous));
        platform::Log::SetConsoleEnabled(true);
    }

    // A run's start: the cat's reset with this health.
    void Start(int maxHP, int health) {
        // The order matters: the cat's reset loads the profile's health, so the values for this
        // run are loaded after it.
        cat->Reset();
        hp->LoadFromProfile(maxHP, health);
        // Lets health pickups spawn again in case an earlier run in the same test paused them.
        loot->On9To8HPEvent(true);
    }
    // A piece of furniture at the cat: its outer collider (tagged "Obstacle") and its core.
    Obstacle& Furniture() {
        GameObject& root = scene.CreateObject("sofa");
        GameObject& picture = scene.CreateObject("picture", &root);
        GameObject& body = scene.CreateObject("collider", &root);
        body.SetTag("Obstacle");
        // The core's size is derived from this outer box, which is therefore in place before the
        // Obstacle is added.
        body.AddComponent<platform::BoxCollider>(platform::Vec2{0.24f, 0.24f}).SetTrigger(true);
        auto& o = root.AddComponent<Obstacle>();
        // The picture is a sibling of the collider, so shaking it leaves the box where it is.
        o._shakeTarget = &picture;
        return o;
    }
    // The core is a BoxCollider too, so this relies on the search meeting the outer box first.
    platform::Collider& OuterOf(Obstacle& o) {
        return *o.gameObject().GetComponentInChildren<platform::BoxCollider>();
    }
    // A bare box with a tag and no Obstacle above it. Tagged "Enemy" it serves as a dog; tagged
    // "Obstacle" it counts as all core.
    platform::Collider& Tagged(const char* tag) {
        GameObject& g = scene.CreateObject(tag);
        g.SetTag(tag);
        return g.AddComponent<platform::BoxCollider>(platform::Vec2{0.2f, 0.2f});
    }
    // The state of the hit mark spawned last, "" when none is out.
    std::string MarkState() const {
        // The first active copy answers, so a test that makes several contacts calls PutMarksBack
        // between them to keep one mark out at a time.
        for (const auto& m : markCopies)
            if (GameObject* o = m.Get(); o != nullptr && o->ActiveSelf())
                return std::string(
                    o->GetComponentInChildren<platform::Animator>()->CurrentStateName());
        return {};
    }
    // Handles whose object is gone and copies already inactive are skipped, so no copy goes back
    // to the pool twice.
    void PutMarksBack() {
        for (const auto& m : markCopies)
            if (GameObject* o = m.Get(); o != nullptr && o->ActiveSelf())
                pool.Despawn(*o);
    }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    // Built on the scene, so it is declared after it; members are destroyed in reverse order,
    // which ends the pool while the scene still exists.
    platform::ObjectPool pool{scene};
    platform::FixedStepClock clock{1.0 / 60.0};
    platform::FrameDriver driver{scene, clock};
    Acquisitions acquired;
    platform::Subscription sub;
    platform::EventConnection fatal;
    std::shared_ptr<LootSequence> loot = std::make_shared<LootSequence>();
    platform::RetroTvFilter* filter = nullptr;
    GameController* gc = nullptr;
    CatController* cat = nullptr;
    platform::SpriteRenderer* body = nullptr;
    Animator* animator = nullptr;
    Sound* sound = nullptr;
    BoomController* boom = nullptr;
    CatHitEffect* hit = nullptr;
    platform::CircleCollider* outer = nullptr;
    Shakeable* shake = nullptr;
    Blinkable* blink = nullptr;
    CatHP* hp = nullptr;
    std::vector<platform::Handle<GameObject>> markCopies;
    int bites = 0;
    int fatalHits = 0;
};

TEST_F(CatHealthTest, ContactsCostHealthByWhatTheCatTouches) {
    // Graze is the outer circle on furniture's outer box, Bite the outer circle on a dog, and Core
    // the inner circle on furniture's core.
    enum Touch { Graze, Bite, Core };
    struct Case {
        const char* name;
        int maxHP, health;
        Touch touch;
        const char* state;
        bool immortal;
        int expectedHP, expectedFatal, expectedBites;
        const char* mark;
        bool pause;  // the health pickups are paused
    };
    // A graze costs 1 point and a dog 2, so from 3 they leave 2 and 1. From 1 a dog would give -1,
    // and the fatal hit then writes 0. An immortal cat has no fatal hit to do so and stays at -1.
    // The pickups pause only when the loss starts from full health, and a core hit neither pauses
    // them nor leaves a mark.
    const std::vector<Case> cases{
        {"full health, a graze", 3, 3, Graze, "catRun", false, 2, 0, 0, "obstacleHit", true},
        {"health 2, a dog", 3, 2, Bite, "catRun", false, 0, 1, 1, "enemyHit", false},
        {"health 1, a dog: the clamp stops at -1, the fatal hit sets 0", 3, 1, Bite, "catRun",
         false, 0, 1, 1, "enemyHit", false},
        {"full health, a dog: the first point lost from full pauses the health pickups", 3, 3, Bite,
         "catRun", false, 1, 0, 1, "enemyHit", true},
        {"the core at full health is fatal", 3, 3, Core, "catRun", false, 0, 1, 0, "", false},
        {"immortal: health drops, nothing is fatal", 3, 1, Bite, "catRun", true, -1, 0, 1,
         "enemyHit", false},
        {"immortal: the core is nothing", 3, 3, Core, "catRun", true, 3, 0, 0, "", false},
        {"sitting: contacts cost nothing", 3, 3, Bite, "catIdle", false, 3, 0, 0, "", false},
        {"reeling: contacts cost nothing", 3, 1, Graze, "catHit", false, 1, 0, 0, "", false},
    };
    for (const Case& c : cases) {
        Start(c.maxHP, c.health);
        // Cleared after Start, so that the numbers below belong to this contact alone.
        fatalHits = bites = 0;
        animator->current = c.state;
        hit->Immortal = c.immortal;
        Obstacle& sofa = Furniture();
        switch (c.touch) {
            case Graze:
                hp->NotifyTriggerEnter(OuterOf(sofa));
                break;
            case Bite:
                hp->NotifyTriggerEnter(Tagged("Enemy"));
                break;
            case Core:
                // A core contact goes to the hit effect and bypasses the health's own handler,
                // which is why it ignores how much health is left.
                hit->NotifyTriggerEnter(*sofa.InternalCollider());
                break;
        }
        EXPECT_EQ(hp->HP(), c.expectedHP) << c.name;
        EXPECT_EQ(fatalHits, c.expectedFatal) << c.name;
        EXPECT_EQ(bites, c.expectedBites) << c.name;
        EXPECT_EQ(MarkState(), c.mark) << c.name;
        EXPECT_EQ(!loot->AllowKolbasaSpawn(), c.pause) << c.name;
        // Only a graze that cost health shakes the furniture, so the reeling case is left out
        // here.
        if (c.touch == Graze && c.expectedHP != c.health) {
            EXPECT_TRUE(platform::TweenEngine::Main().IsTweening(&sofa._shakeTarget->transform()))
                << c.name << ": the sofa shakes";
        }
        scene.Destroy(sofa.gameObject());
        // A mark still active would answer MarkState in the next case, where some rows expect
        // none.
        PutMarksBack();
        driver.RunFrame();
    }
}

TEST_F(CatHealthTest, TheOuterCollidersOfFurnitureAreNotFatalAndTheCoreIs) {
    Obstacle& sofa = Furniture();
    ASSERT_NE(sofa.InternalCollider(), nullptr) << "the core is made when the piece is created";
    auto* core = dynamic_cast<platform::BoxCollider*>(sofa.InternalCollider());
    ASSERT_NE(core, nullptr);
    // The core is 0.8 of the outer box, here 0.192 wide.
    EXPECT_FLOAT_EQ(core->Size().x, 0.24f * 0.8f);
    EXPECT_TRUE(core->IsTrigger());
    // This box and the bare one below carry the same tag and go to the same handler. What differs
    // is the Obstacle above this one, which lets the hit effect tell its outer box from its core.
    hit->NotifyTriggerEnter(OuterOf(sofa));
    EXPECT_EQ(fatalHits, 0) << "the inner circle touching the outer box is a graze's business";
    hit->NotifyTriggerEnter(Tagged("Obstacle"));
    EXPECT_EQ(fatalHits, 1) << "an obstacle with no Obstacle above it is all core";
}

TEST_F(CatHealthTest, AGrazeShakesBlinksFlashesAndSounds) {
    Obstacle& sofa = Furniture();
    platform::Time::SetTimeScale(0.0f);  // feedback runs on real time
    hp->NotifyTriggerEnter(OuterOf(sofa));
    EXPECT_EQ(sound->played, std::vector<std::string>{"bump"});
    EXPECT_EQ(blink->RunningFlashes(), 1u);
    // Three frames are 0.05 seconds, early enough to catch the flash and the shake while they
    // still run.
    driver.RunFrames(3);
    EXPECT_GT(filter->ChromaticAberration(), 0.0f);
    EXPECT_NE(body->transform().LocalPosition(), shake->RestPosition()) << "shaken while frozen";
    driver.RunFor(0.5);
    EXPECT_FLOAT_EQ(filter->ChromaticAberration(), 0.0f) << "the flash is over";
    EXPECT_EQ(body->transform().LocalPosition(), shake->RestPosition());
    EXPECT_EQ(blink->RunningFlashes(), 0u);
    // A null material is the renderer's normal one; the blink puts blinkCat there for the length
    // of a flash.
    EXPECT_EQ(body->GetMaterial(), nullptr) << "back on the normal material";
}

// The comfort setting: the same graze costs the same health, but nothing flashes the screen
// and nothing shakes, neither the cat nor the sofa; the blink is one flash.
TEST_F(CatHealthTest, WithReducedFlashingAGrazeNeitherFlashesNorShakes) {
    // The destructor turns the setting off however the test ends, and does so before TearDown
    // swaps the preferences back.
    struct Comfort {
        Comfort() { GameSettings::SetReducedFlashing(true); }
        ~Comfort() { GameSettings::SetReducedFlashing(false); }
    } comfort;
    // The default of -1 would show if nothing had been stored.
    EXPECT_EQ(platform::Preferences::GetInt("reducedFlashing", -1), 1) << "stored";
    Obstacle& sofa = Furniture();
    platform::Time::SetTimeScale(0.0f);
    hp->NotifyTriggerEnter(OuterOf(sofa));
    EXPECT_EQ(hp->HP(), 2);
    EXPECT_EQ(blink->RunningFlashes(), 1u);
    EXPECT_FALSE(platform::TweenEngine::Main().IsTweening(&sofa._shakeTarget->transform()));
    // Follows the brightest value over 20 frames, a third of a second, because a flash that came
    // and went would not show in a single reading at the end.
    float brightest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        driver.RunFrame();
        brightest = std::max(brightest, filter->ChromaticAberration());
        EXPECT_EQ(body->transform().LocalPosition(), shake->RestPosition());
    }
    EXPECT_EQ(brightest, 0.0f);
}

TEST_F(CatHealthTest, TheHealthPickupsPauseForTheCooldownOfTheFirstPointLost) {
    hp->NotifyTriggerEnter(Tagged("Enemy"));
    EXPECT_FALSE(loot->AllowKolbasaSpawn());
    EXPECT_TRUE(hp->KolbasaOnCooldown());
    driver.RunFor(1.9);
    EXPECT_FALSE(loot->AllowKolbasaSpawn());
    // Brings the total to 2.1 seconds, just past the cooldown of 2.
    driver.RunFor(0.2);
    EXPECT_TRUE(loot->AllowKolbasaSpawn());
    EXPECT_FALSE(hp->KolbasaOnCooldown());
}

// Two fatal contacts in one step (the core and a dog, two dogs of a row) are one fatal hit:
// the coins are banked once and the run ends once, until the next run arms it again.
TEST_F(CatHealthTest, OneFatalHitPerRun) {
    // Coins are compared as a difference, so the test does not depend on what the profile starts
    // with.
    const int startCoins = gc->Profile().Coins()->Value();
    hp->SetCoins(7);
    Obstacle& sofa = Furniture();
    // Starting a run drops the coins set above, which is why they are set again after it.
    Start(3, 1);
    hp->SetCoins(7);
    // The first dog takes the last point and ends the run. The second dog and the core come after
    // the fatal hit and change neither the health, the coins nor the reports.
    hp->NotifyTriggerEnter(Tagged("Enemy"));
    hp->NotifyTriggerEnter(Tagged("Enemy"));
    hit->NotifyTriggerEnter(*sofa.InternalCollider());
    EXPECT_EQ(fatalHits, 1);
    EXPECT_EQ(gc->Profile().Coins()->Value() - startCoins, 7) << "banked once";
    EXPECT_EQ(acquired.seen, std::vector<std::string>{"0 run 7 coins"});
    EXPECT_EQ(hp->HP(), 0);

    Start(3, 3);
    EXPECT_EQ(hp->Coins(), 0) << "a new run starts without coins";
    hit->NotifyTriggerEnter(*sofa.InternalCollider());
    EXPECT_EQ(fatalHits, 2) << "the next run's fatal hit counts again";
    EXPECT_EQ(gc->Profile().Coins()->Value() - startCoins, 7) << "a run of no coins adds nothing";
    EXPECT_EQ(acquired.seen.back(), "0 run 0 coins") << "and still reports its 0 coins";
}

TEST_F(CatHealthTest, ACrashIntoTheWallIsAFatalHit) {
    const int startCoins = gc->Profile().Coins()->Value();
    cat->SetRun();
    hp->SetCoins(4);
    GameObject& wall = scene.CreateObject("wall");
    int crashes = 0;
    auto c = cat->CrashEvent().Connect([&](GameObject*) { ++crashes; });
    // A wall needs no trigger contact and leads to the same fatal hit, with the coins banked and
    // the state changed.
    cat->CrashInto(&wall);
    EXPECT_EQ(fatalHits, 1);
    EXPECT_EQ(gc->Profile().Coins()->Value() - startCoins, 4) << "the run's coins are banked";
    EXPECT_EQ(cat->State(), CatState::HIT);
    EXPECT_EQ(boom->transform().Position().x, cat->transform().Position().x)
        << "the explosion goes where the cat crashed";
    // The cat has already been hit, so a second crash in the same run does not count.
    cat->CrashInto(&wall);
    EXPECT_EQ(fatalHits, 1);
}

TEST_F(CatHealthTest, TheExplosionSaysWhenItsSoundIsLost) {
    platform::LogCapture log;
    boom->clips = {"boom"};
    boom->PlaySound(0);
    EXPECT_TRUE(log.Contains("Audio src or clip is lost")) << "no source";
    // The log is cleared between the parts, so a message from an earlier one cannot satisfy the
    // next check.
    log.Clear();
    boom->audioSrc = sound;
    // There is one clip, so index 1 is past the end; it is logged and not played.
    boom->PlaySound(1);
    EXPECT_TRUE(log.Contains("Audio src or clip is lost")) << "no such clip";
    log.Clear();
    boom->PlaySound(0);
    EXPECT_FALSE(log.Contains("Audio src or clip is lost"));
    EXPECT_EQ(sound->played.back(), "boom");
}

TEST_F(CatHealthTest, HealthStaysInItsBounds) {
    struct Case {
        int maxHP, write, expected;
    };
    // Health is kept between -1 and the maximum: with a maximum of 3, writing 5 gives 3 and
    // writing -4 gives -1.
    for (const Case& c : std::vector<Case>{{3, 5, 3}, {3, -4, -1}, {9, 9, 9}, {0, 2, 0}}) {
        // Written straight to the field, so the clamp in SetMaxHP plays no part in these cases.
        hp->maxHP = c.maxHP;
        hp->SetHP(c.write);
        EXPECT_EQ(hp->HP(), c.expected) << c.maxHP << " " << c.write;
    }
    // The maximum itself is kept between 0 and 9.
    for (const auto& [write, expected] : std::vector<std::pair<int, int>>{{12, 9}, {-2, 0}}) {
        hp->SetMaxHP(write);
        EXPECT_EQ(hp->MaxHP(), expected);
    }
}

TEST_F(CatHealthTest, BlinksOverlapAndCancelStopsTheLastOne) {
    platform::Time::SetTimeScale(0.0f);
    blink->Cancel();
    EXPECT_EQ(body->GetMaterial(), nullptr) << "a cancel before any blink only resets";
    blink->Blink();
    driver.RunFor(0.05);
    // Begins 0.05 seconds into the first blink, so the two overlap and the cancel below reaches
    // only this one.
    blink->Blink();
    blink->Cancel();
    EXPECT_EQ(blink->RunningFlashes(), 0u);
    driver.RunFrames(2);
    // The first blink may still be switching the material, so either one is accepted here. The
    // count is already 0 because it does not include that blink.
    EXPECT_TRUE(body->GetMaterial() == blink->blinkCat || body->GetMaterial() == nullptr);
    driver.RunFor(0.5);
    EXPECT_EQ(body->GetMaterial(), nullptr) << "the first blink ran out by itself";
}

TEST(StepTest, AFootprintFadesByATenthEveryFrame) {
    platform::Scene scene;
    platform::FixedStepClock clock{1.0 / 60.0};
    platform::FrameDriver driver{scene, clock};
    GameObject& o = scene.CreateObject("print");
    auto& sr = o.AddComponent<platform::SpriteRenderer>();
    auto& step = o.AddComponent<Step>();
    step.initialColor = {1, 1, 1, 0.5f};
    step.NotifySpawn();
    driver.RunFrames(5);
    // Each frame multiplies the alpha by 0.9, so five frames take 0.5 to about 0.295. The fade
    // counts frames, not seconds, and leaves the colour alone.
    EXPECT_NEAR(sr.GetColor().a, 0.5f * std::pow(0.9f, 5.0f), 1e-5f);
    EXPECT_FLOAT_EQ(sr.GetColor().r, 1.0f);
    // Spawning writes the initial colour again; otherwise a reused print would go on fading from
    // where it stopped.
    step.NotifySpawn();
    EXPECT_FLOAT_EQ(sr.GetColor().a, 0.5f) << "a print taken again starts afresh";
}

}  // namespace
}  // namespace game
