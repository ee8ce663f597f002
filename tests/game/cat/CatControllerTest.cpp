/*
 * Walks a real CatController through steering, freezing, trail keeping, reset and registration on
 * a small hand-built scene. Fake sound, animator, hit effect and health components record what the
 * cat asks of them or let a test feed events back. Time moves when a test runs frames on a
 * FrameDriver, in fixed steps, so expected positions are plain arithmetic. Time and preferences
 * are process-wide, so each test starts by resetting the one and swapping the other for an
 * in-memory store, which TearDown swaps back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cat/CatController.h"
#include "core/GameController.h"
#include "core/IRunProfile.h"
#include "core/IntValue.h"
#include "data/PlayersDB.h"
#include "platform/app/FrameDriver.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Time.h"

namespace game {
namespace {

using platform::Preferences;

// Keeps the clip names in playing order, copied into strings because the argument is only a view.
struct Sound : platform::Component, IOneShotPlayer {
    std::vector<std::string> played;
    void PlayOneShot(std::string_view clip) override { played.emplace_back(clip); }
};

// The state set and the state reported are independent here: SetInteger records the value, while
// IsInState compares with the name a test puts in current. A test that needs the cat to see
// another state must change current itself.
struct Animator : platform::Component, IUnitAnimator {
    std::vector<int> states;
    std::string current = "catRun";
    void SetInteger(std::string_view, int value) override { states.push_back(value); }
    bool IsInState(int, std::string_view name) const override { return name == current; }
};

// Tests raise the event themselves to play a fatal contact; the cat listens to it through
// CatHitEvent.
struct HitEffect : platform::Component, ICatHitEffect {
    platform::Event<platform::GameObject*> hit;
    int resets = 0;
    platform::Event<platform::GameObject*>& CatHitEvent() override { return hit; }
    void Reset() override { ++resets; }
};

// Loading clamps the health to the maximum, but SetHP stores whatever it is given. Coins stay at 0
// with a multiplier of 1.
struct Health : platform::Component, ICatHealth {
    int resets = 0, maxHP = 0, hp = 0;
    void Reset() override { ++resets; }
    void CancelFlashingAndShaking() override {}
    void LoadFromProfile(int max, int value) override {
        maxHP = max;
        hp = std::min(value, max);
    }
    int HP() const override { return hp; }
    void SetHP(int value) override { hp = value; }
    int MaxHP() const override { return maxHP; }
    int Coins() const override { return 0; }
    void SetCoins(int) override {}
    int CoinsMultiplier() const override { return 1; }
    void SetCoinsMultiplier(int) override {}
    IOneShotPlayer* AudioSrc() const override { return nullptr; }
};

class CatTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        previous = Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        platform::GameObject& o = scene.CreateObject("GameController");
        o.SetTag("GameController");
        gc = &o.AddComponent<GameController>();
        // A flat speed-up of 1 keeps the pace from changing as time passes, so distances come from
        // the preference and the step alone.
        gc->speedup = platform::FloatCurve::Constant(0, 1000, 1);
        gc->SetInternalMultiplier(1.0f);

        platform::GameObject& c = scene.CreateObject("Cat");
        // The cat stays inactive until its references are set, because it joins playersDB when it
        // is enabled.
        c.SetActive(false);
        platform::GameObject& bodyObject = scene.CreateObject("body", &c);
        auto& body = bodyObject.AddComponent<platform::SpriteRenderer>();
        animator = &bodyObject.AddComponent<Animator>();
        head = &scene.CreateObject("head", &c).AddComponent<platform::SpriteRenderer>();
        eyes = &scene.CreateObject("eyes", &c).AddComponent<platform::SpriteRenderer>();
        hit = &scene.CreateObject("hit", &c).AddComponent<HitEffect>();
        health = &c.AddComponent<Health>();
        sound = &c.AddComponent<Sound>();
        cat = &c.AddComponent<CatController>();
        cat->body = &body;
        cat->head = head;
        cat->eyeEffects = eyes;
        cat->catHP = health;
        cat->audioSrc = sound;
        cat->switchDirSound = "switch";
        cat->playersDB = players;
        c.SetActive(true);
    }
    void TearDown() override { Preferences::Install(std::move(previous)); }
    float X() const { return cat->transform().Position().x; }
    void SetX(float x) { cat->transform().SetPosition({x, -1, 0}); }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    platform::FixedStepClock clock{0.02};
    // Declared after the scene and the clock, since members are built in declaration order and the
    // driver needs both.
    platform::FrameDriver driver{scene, clock};
    std::shared_ptr<PlayersDB> players = std::make_shared<PlayersDB>();
    GameController* gc = nullptr;
    CatController* cat = nullptr;
    Animator* animator = nullptr;
    HitEffect* hit = nullptr;
    Health* health = nullptr;
    Sound* sound = nullptr;
    platform::SpriteRenderer* head = nullptr;
    platform::SpriteRenderer* eyes = nullptr;
};

// The right limit is 0.7. The step that begins at 0.69 is taken in full and ends at 0.71, and the
// two frames after it add nothing.
TEST_F(CatTest, StopsOneStepPastTheLimitAndHoldingTheSideDoesNotPushItOn) {
    Preferences::SetFloat("horizontalSpeeded", 1.0f);  // 0.02 per frame
    SetX(0.69f);
    cat->OnChangeDirectionRight();
    driver.RunFrames(3);
    EXPECT_NEAR(X(), 0.71f, 1e-5f) << "one step past the limit, then it stops";

    // The player keeps pressing the right half every frame.
    for (int i = 0; i < 100; ++i) {
        cat->OnChangeDirectionRight();
        driver.RunFrame();
    }
    EXPECT_NEAR(X(), 0.71f, 1e-5f) << "no walking through the wall";

    cat->OnChangeDirectionLeft();  // a change of direction moves it again
    // Ten frames of 0.02 bring the cat from 0.71 back to 0.51.
    driver.RunFrames(10);
    EXPECT_NEAR(X(), 0.51f, 1e-5f);
    cat->movementSpeed = 0.0f;  // stopped inside the limits (as after idling)
    cat->OnChangeDirectionLeft();
    EXPECT_EQ(cat->movementSpeed, 1.0f) << "re-armed while inside the limit";
}

// Right, right, left is two changes, because the cat does not start out facing right; the repeated
// press is silent.
TEST_F(CatTest, DirectionSwitchSoundsOnlyOnAChange) {
    cat->OnChangeDirectionRight();
    cat->OnChangeDirectionRight();
    cat->OnChangeDirectionLeft();
    EXPECT_EQ(sound->played, (std::vector<std::string>{"switch", "switch"}));
    cat->OnChangeDirection();
    EXPECT_EQ(cat->catDirection, CatDirection::RIGHT);
    cat->catDirection = CatDirection::STRAIGHT;
    cat->OnChangeDirection();
    EXPECT_EQ(cat->catDirection, CatDirection::STRAIGHT) << "a straight cat stays straight";
}

TEST_F(CatTest, FrozenWorldStopsTheCatButNotARealTimeOne) {
    cat->OnChangeDirectionRight();
    // A multiplier of 0 freezes the world: neither the cat nor game time advances, though frames
    // keep running.
    gc->SetInternalMultiplier(0.0f);
    // A few frozen frames pass before the trail is counted, so the comparison below covers a
    // settled trail.
    driver.RunFrames(5);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    const std::size_t nodes = cat->Trail().Size();
    driver.RunFrames(50);
    EXPECT_EQ(cat->Trail().Size(), nodes) << "a frozen cat adds no copies of its last node";
    EXPECT_EQ(cat->Trail().Back().timestamp, 0.0f);

    cat->ignoreTimescale = true;  // a preview cat moves on real time, clamped
    // 400 frames are 8 seconds of real time. On this path the cat ends exactly on RightX, not one
    // step beyond it as it does on game time.
    driver.RunFrames(400);
    EXPECT_FLOAT_EQ(X(), cat->RightX());
    EXPECT_EQ(cat->Trail().Back().timestamp, 0.0f) << "its nodes keep the frozen game time";
}

// A speed-down of -1 or below stops the cat; it never walks backwards against its steering.
TEST_F(CatTest, AStrongSlowDownStopsTheCatInsteadOfReversingIt) {
    // The first value sits right on the edge where the speed reaches zero; the others would turn
    // it negative if it had no floor.
    for (const float boost : {-1.0f, -1.5f, -4.0f}) {
        SCOPED_TRACE(boost);
        SetX(0.0f);
        cat->OnChangeDirectionRight();
        gc->BoostSpeed = boost;
        driver.RunFrames(20);
        EXPECT_FLOAT_EQ(X(), 0.0f);
        EXPECT_GE(cat->Multiplier(), 0.0f);
    }
    gc->BoostSpeed = -0.5f;  // a milder one only slows it
    // The cat still steers right from the last round above, so no new press is needed.
    driver.RunFrames(20);
    EXPECT_GT(X(), 0.0f);
}

TEST_F(CatTest, TrailKeepsWhatAChasingDogCanStillUse) {
    platform::FixedStepClock frame(1.0 / 60.0);
    platform::FrameDriver at60(scene, frame);
    // Each leg is 90 frames, or 1.5 seconds, so the cat sways by about 0.15 and stays clear of its
    // limits.
    Preferences::SetFloat("horizontalSpeeded", 0.1f);
    for (int i = 0; i < 3000; ++i) {  // 50 s, steering back and forth
        if (i % 90 == 0)
            (i / 90) % 2 ? cat->OnChangeDirectionLeft() : cat->OnChangeDirectionRight();
        at60.RunFrame();
    }
    // At 0.45 units a second, 2 units of floor scroll by in about 267 frames.
    const std::size_t bound = static_cast<std::size_t>(2.0f / (0.45f / 60.0f)) + 2;
    // The bound works out as 266 + 2 = 268 nodes. The check after it allows 264 at the least, so a
    // trail that drops nodes too early fails as well.
    EXPECT_LE(cat->Trail().Size(), bound);
    EXPECT_GE(cat->Trail().Size(), bound - 4);
    // Where the second-oldest node's floor point is now: no more than the keep distance below.
    const TrailNode& second = cat->Trail().At(1);
    const float now = static_cast<float>(platform::Time::GameTime());
    EXPECT_GE(second.pos.y - 0.45f * (now - second.timestamp), -1.0f - 2.0f - 1e-3f);

    cat->KeepTrailFor(4.0f);
    // Doubling the distance to 4 units needs about 533 frames of trail, and 1200 frames are enough
    // to fill it.
    at60.RunFrames(1200);
    EXPECT_GE(cat->Trail().Size(), 2 * bound - 8) << "a longer chase keeps more";

    Preferences::SetFloat("scrollSpeed", 0.0f);  // a world that stands still while time runs
    // With no scrolling, nodes never fall behind by distance, so the ring's capacity is what
    // limits them.
    at60.RunFrames(3000);
    EXPECT_EQ(cat->Trail().Size(), cat->Trail().Capacity()) << "the ring caps it";
    cat->Reset();
    EXPECT_TRUE(cat->Trail().Empty());
}

TEST_F(CatTest, ResetAndTheFatalHit) {
    gc->Profile().SetMaxHP(9);
    gc->Profile().SetHP(9);
    SetX(0.4f);
    // Moves the limits off their usual place so that Reset has to bring back -0.7 and 0.7.
    cat->ShiftLimits(0.775f);
    eyes->SetEnabled(true);
    cat->Reset();
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(cat->LeftX(), -0.7f);
    EXPECT_FLOAT_EQ(cat->RightX(), 0.7f);
    EXPECT_FALSE(eyes->IsEnabled());
    EXPECT_FALSE(head->IsEnabled());
    // One reset here also means that enabling the cat in SetUp did not reset its health.
    EXPECT_EQ(health->resets, 1);
    EXPECT_EQ(health->maxHP, 9);
    EXPECT_EQ(health->hp, 9) << "the profile's health";
    EXPECT_EQ(hit->resets, 1);

    cat->SetRun();
    EXPECT_TRUE(head->IsEnabled());
    EXPECT_EQ(animator->states.back(), 1);
    hit->hit.Raise(nullptr);
    EXPECT_EQ(cat->State(), CatState::HIT);
    EXPECT_EQ(animator->states.back(), 2);
    EXPECT_EQ(cat->movementSpeed, 0.0f);
    EXPECT_TRUE(eyes->IsEnabled());

    // SetIdle asks the animator first and sends nothing if it already reports catIdle. The values
    // sent in this test are 0 for idle, 1 for run and 2 for hit.
    animator->current = "catIdle";
    animator->states.clear();
    cat->SetIdle();
    EXPECT_TRUE(animator->states.empty()) << "already idle in the animator";
    animator->current = "catRun";
    cat->SetIdle();
    EXPECT_EQ(animator->states, std::vector<int>{0});
}

TEST_F(CatTest, RegistersWhileEnabled) {
    EXPECT_EQ(players->GetCats(), std::vector<CatController*>{cat});
    int removed = 0;
    players->OnCatRemovedChange.Add([&](CatController*) { ++removed; });
    cat->gameObject().SetActive(false);
    EXPECT_TRUE(players->GetCats().empty());
    // Disabling the cat has already removed it, so this second removal finds nothing and still
    // notifies.
    players->Del(cat);
    EXPECT_EQ(removed, 2) << "told even when the cat was not there";
    hit->hit.Raise(nullptr);
    EXPECT_NE(cat->State(), CatState::HIT) << "a disabled cat no longer listens";
}

}  // namespace
}  // namespace game
