/*
 * Sends a row of three dogs across a room and checks which dogs take part, when the row starts,
 * how long it takes and when a near miss is announced. Enabling the crossing object starts
 * everything: the delay and duration are worked out, the running sound plays and the row is placed
 * at one side. Counts, speeds and sounds must therefore be set before SetActive(true), and
 * switching the object off returns the row to its start. The number of dogs is a static counter,
 * reset around each test. SensorTest builds on the same room, holds the row still and moves the
 * cat instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "cat/EnemyContainer.h"
#include "cat/EnemyCrossing.h"
#include "cat/EnemyProximitySensor.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"

namespace game {
namespace {

class CrossingTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        platform::Time::Reset();
        previous = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        EnemyCrossing::ResetCounters();
        platform::GameObject& o = scene.CreateObject("GameController");
        o.SetTag("GameController");
        gc = &o.AddComponent<GameController>();
        gc->speedup = platform::FloatCurve::Constant(0, 1000, 1);
        gc->SetInternalMultiplier(1.0f);

        crossingObject = &scene.CreateObject("crossing");
        // Kept inactive, so that each test can choose its counts and speeds before the crossing
        // begins.
        crossingObject->SetActive(false);
        platform::GameObject& rowObject = scene.CreateObject("row", crossingObject);
        row = &rowObject.AddComponent<EnemyContainer>();
        for (int i = 0; i < 3; ++i) {
            platform::GameObject& dog = scene.CreateObject("dog_" + std::to_string(i), &rowObject);
            dog.SetTag("Enemy");
            // Slots lie at 0, 0.2 and 0.4, so dividing a returned position by 0.2 gives the slot
            // number.
            dog.transform().SetLocalPosition({0.2f * static_cast<float>(i), 0, 0});
            // The name of this child, not that of the dog, is what a close call reports.
            scene.CreateObject("sprite", &dog);
            row->enemies.emplace_back(&dog);
        }
        platform::GameObject& start = scene.CreateObject("start", crossingObject);
        // With the end at 1 the row has a span of 2 units to cross.
        start.transform().SetLocalPosition({-1.0f, 0, 0});
        platform::GameObject& end = scene.CreateObject("end", crossingObject);
        end.transform().SetLocalPosition({1.0f, 0, 0});
        crossing = &crossingObject->AddComponent<EnemyCrossing>();
        crossing->enemiesTransform = row;
        crossing->start = &start;
        crossing->end = &end;
    }
    void TearDown() override {
        // The counters are static and would otherwise carry over into whatever test runs next.
        EnemyCrossing::ResetCounters();
        platform::TweenEngine::Main().Cancel(nullptr);
        platform::Preferences::Install(std::move(previous));
        platform::Log::SetConsoleEnabled(true);
    }
    // Tells for each slot, in order, whether its dog takes part.
    std::vector<bool> Active() const {
        std::vector<bool> out;
        for (const auto& e : row->enemies)
            out.push_back(e->ActiveSelf());
        return out;
    }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    platform::FixedStepClock clock{0.1};
    platform::FrameDriver driver{scene, clock};
    GameController* gc = nullptr;
    platform::GameObject* crossingObject = nullptr;
    EnemyContainer* row = nullptr;
    EnemyCrossing* crossing = nullptr;
};

TEST_F(CrossingTest, EnemiesInitActivatesNeighbouringSlotsAndFacesTheRow) {
    struct Case {
        bool flip;
        int num;
        int seed;
        // Left empty where the first slot is random; such cases are checked by the general rules
        // alone.
        std::vector<bool> active;
        float first, last, scaleX;
    };
    const std::vector<Case> cases = {
        {true, 3, 1, {true, true, true}, 0.0f, 0.4f, 1.0f},
        {true, 2, 1, {}, 0.0f, 0.0f, 1.0f},
        {false, 1, 1, {}, 0.0f, 0.0f, -1.0f},
        {false, 5, 1, {true, true, true}, 0.0f, 0.4f, -1.0f},  // more than the slots
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.flip << " " << k.num);
        // Makes the random choice repeatable for as long as this object lives, which is one case.
        platform::Random::Override random{static_cast<std::uint64_t>(k.seed)};
        const auto [first, last] = row->EnemiesInit(k.flip, k.num);
        EXPECT_EQ(row->transform().LocalScale().x, k.scaleX);
        const std::vector<bool> active = Active();
        const int count = static_cast<int>(std::count(active.begin(), active.end(), true));
        EXPECT_EQ(count, std::min(k.num, 3));
        if (!k.active.empty()) {
            EXPECT_EQ(active, k.active);
        }
        // The active dogs are neighbours, the first never past slot 3 - num.
        int firstSlot = -1;
        for (int i = 0; i < 3; ++i) {
            if (active[static_cast<std::size_t>(i)] && firstSlot < 0)
                firstSlot = i;
        }
        EXPECT_LE(firstSlot, 3 - std::min(k.num, 3));
        // The pair returned holds the local x of the first and last active dogs. Two dogs starting
        // in slot 1 give 0.2 and 0.4.
        EXPECT_FLOAT_EQ(first, 0.2f * static_cast<float>(firstSlot));
        EXPECT_FLOAT_EQ(last, 0.2f * static_cast<float>(firstSlot + std::min(k.num, 3) - 1));
        for (int i = 0; i < 3; ++i) {
            // The dogs are created without a sensor, so one found here was added by EnemiesInit,
            // with its distance set to 0.3.
            const auto* sensor =
                row->enemies[static_cast<std::size_t>(i)]->GetComponent<EnemyProximitySensor>();
            if (active[static_cast<std::size_t>(i)]) {
                ASSERT_NE(sensor, nullptr);
                EXPECT_FLOAT_EQ(sensor->ProximityDistance, 0.3f);
            }
        }
    }
    // One dog starts in slot 0 or slot 1, at random, both seen.
    std::set<int> starts;
    for (int seed = 0; seed < 40; ++seed) {
        platform::Random::Override random{static_cast<std::uint64_t>(seed)};
        // Adding 0.5 before the cast rounds to the nearest slot, so 0.2 becomes 1 even if the
        // division falls slightly short. Slot 2 would pass the bound checked above, but a single
        // dog is expected never to start there.
        starts.insert(static_cast<int>(row->EnemiesInit(false, 1).first / 0.2f + 0.5f));
    }
    EXPECT_EQ(starts, (std::set<int>{0, 1}));

    const platform::Vec3 scale = row->transform().LocalScale();
    // The last call left the row at scale -1 and a flip would normally make it 1, so an unchanged
    // scale shows that zero dogs returns early.
    EXPECT_EQ(row->EnemiesInit(true, 0), (std::pair<float, float>{0.0f, 0.0f}));
    EXPECT_EQ(row->transform().LocalScale(), scale) << "no dogs: nothing changes";
}

TEST_F(CrossingTest, DelayAndDurationFollowTheRowAndTheSpeed) {
    struct Case {
        int count;
        float mode, multiplier, delay, duration;
    };
    // The delays fit (2 - 0.3 * count) / mode: two dogs at mode 0.5 wait 1.4 / 0.5 = 2.8 seconds.
    // The durations fit 4 / (mode * multiplier), so the same case takes 4 / 0.25 = 16. A
    // multiplier of 0 gives the plain 4 seconds instead of a division by zero.
    for (const Case& k : {Case{3, 1.0f, 1.0f, 1.1f, 4.0f}, Case{1, 1.0f, 2.0f, 1.7f, 2.0f},
                          Case{2, 0.5f, 0.5f, 2.8f, 16.0f}, Case{0, 1.0f, 0.0f, 2.0f, 4.0f}}) {
        SCOPED_TRACE(k.count);
        EnemyCrossing::enemyCount = k.count;
        gc->GameModeSpeed = k.mode;
        gc->speedup = platform::FloatCurve::Constant(0, 1000, k.multiplier);
        // Both values are worked out on enabling, so the speeds are set before this and the object
        // is switched off again for the next case.
        crossingObject->SetActive(true);
        EXPECT_NEAR(crossing->Delay(), k.delay, 1e-5f);
        EXPECT_NEAR(crossing->Duration(), k.duration, 1e-5f);
        crossingObject->SetActive(false);
    }
    struct Factor {
        float first, last, span, factor;
    };
    // The factor is 1 plus the row's width over the span: 0.2 / 2 gives 1.1. Only the width
    // counts, not where the row begins, and a span of 0 gives 1.
    for (const Factor& f : {Factor{0.0f, 0.2f, 2.0f, 1.1f}, Factor{0.0f, 0.0f, 2.0f, 1.0f},
                            Factor{0.2f, 0.4f, 2.0f, 1.1f}, Factor{0.0f, 0.4f, 0.0f, 1.0f}})
        EXPECT_NEAR(EnemyCrossing::DurationFactor(f.first, f.last, f.span), f.factor, 1e-5f);
}

TEST_F(CrossingTest, TheRowCrossesOnceAfterItsDelayAndGoesBackWhenTheRoomLeaves) {
    platform::Random::Override random{5};
    EnemyCrossing::enemyCount = 2;
    crossingObject->SetActive(true);
    // The side is random, so the checks below are mirrored by this flag.
    const bool right = crossing->Direction();
    const float startX = row->transform().LocalPosition().x;
    EXPECT_EQ(startX, right ? -1.0f : 1.0f);
    driver.RunFor(1.3);  // the delay is 1.4 seconds
    EXPECT_NEAR(row->transform().LocalPosition().x, startX, 0.45f) << "waits (start offset only)";
    // That makes 7.3 seconds in all, more than the 1.4 of delay and a crossing of about 4.
    driver.RunFor(6.0);
    const float endX = row->transform().LocalPosition().x;
    EXPECT_GT(right ? endX : -endX, 0.5f) << "crossed to the other side";
    EXPECT_FALSE(platform::TweenEngine::Main().IsTweening(row->TweenTarget()));

    crossingObject->SetActive(false);
    // Holds for both directions: the row returns to the start object's place, not to the side it
    // set out from.
    EXPECT_EQ(row->transform().LocalPosition().x, -1.0f) << "back at the start";
}

TEST_F(CrossingTest, EachCrossingPlaysItsRunningSoundOnceAtItsVolume) {
    // The manager outlives a test, so sounds left by an earlier one would upset the counts.
    SoundManager::ResetForTesting();
    crossing->movingSound = "dog_run";
    EnemyCrossing::enemyCount = 1;
    for (int crossings = 1; crossings <= 2; ++crossings) {
        crossingObject->SetActive(true);
        ASSERT_NE(SoundManager::Instance(), nullptr);
        const auto& sounds = SoundManager::Instance()->Sounds();
        // Sounds stay listed after the room is switched off, so the count grows by one with each
        // crossing.
        ASSERT_EQ(sounds.size(), static_cast<std::size_t>(crossings));
        EXPECT_EQ(sounds.back()->Name, "dog_run");
        EXPECT_FLOAT_EQ(sounds.back()->GetVolume(), 0.33f);
        crossingObject->SetActive(false);
    }
    gc->SetInternalMultiplier(0.0f);
    crossingObject->SetActive(true);
    EXPECT_EQ(SoundManager::Instance()->Sounds().size(), 2u) << "silent while the world is frozen";
    SoundManager::ResetForTesting();
}

TEST_F(CrossingTest, CatEnteredLogsItsDelay) {
    platform::LogCapture log;
    EnemyCrossing::enemyCount = 3;
    crossingObject->SetActive(true);
    // Three dogs give a delay of 2 - 0.9 = 1.1 seconds, the number expected in the log.
    crossing->CatEntered();
    EXPECT_TRUE(log.Contains("Delay:1.1"));
}

// Adds a cat and a sensor on the first dog, and collects the names that close calls publish.
class SensorTest : public CrossingTest {
protected:
    void SetUp() override {
        CrossingTest::SetUp();
        platform::GameObject& c = scene.CreateObject("Cat");
        c.SetTag("Player");
        catObject = &c;
        dog = row->enemies[0].Get();
        sensor = &dog->AddComponent<EnemyProximitySensor>();
        sensor->ProximityDistance = 0.3f;
        crossingObject->SetActive(true);
        platform::TweenEngine::Main().Cancel(row->TweenTarget());  // the dogs stand still
        // Enabling the room has moved the row to one side, so it is put back at the origin once
        // its tween is cancelled.
        row->transform().SetLocalPosition({});
        close = GameBus::SubscribeTo(EnemyProximitySensor::MSGEnemyIsClose,
                                     [this](const BaseMessage& m) {
                                         if (const auto* name = m.DataAs<std::string>())
                                             reports.push_back(*name);
                                     });
        // Two units away is far outside the 0.3 of the sensor, so the frame run here leaves it
        // untriggered and each test begins with a cat that is not near.
        catObject->transform().SetPosition({0.0f, 2.0f, 0.0f});
        driver.RunFrame();
    }
    platform::GameObject* catObject = nullptr;
    platform::GameObject* dog = nullptr;
    EnemyProximitySensor* sensor = nullptr;
    platform::Subscription close;
    std::vector<std::string> reports;
};

TEST_F(SensorTest, ACloseCallIsReportedOnceAfterAFifthOfASecond) {
    // At 0.25 the cat is just within the distance of 0.3.
    catObject->transform().SetPosition(
        {dog->transform().Position().x + 0.25f, dog->transform().Position().y, 0.0f});
    driver.RunFrame();
    EXPECT_TRUE(sensor->Triggered());
    EXPECT_TRUE(reports.empty());
    // The report waits 0.2 seconds after the trigger, and three frames of 0.1 carry the test past
    // it.
    driver.RunFrames(3);
    EXPECT_EQ(reports, std::vector<std::string>{"sprite"});
    // Going away, coming near again and switching the room off and on must not bring a second
    // report.
    catObject->transform().SetPosition({0.0f, 2.0f, 0.0f});
    driver.RunFrames(3);
    catObject->transform().SetPosition(dog->transform().Position());
    crossingObject->SetActive(false);  // the room goes back to the pool and returns
    crossingObject->SetActive(true);
    driver.RunFrames(5);
    EXPECT_EQ(reports.size(), 1u) << "never re-armed";
}

TEST_F(SensorTest, AHitRightAfterComingCloseIsNoCloseCall) {
    catObject->transform().SetPosition(dog->transform().Position());
    driver.RunFrame();
    // Comes one frame after the trigger, while the report is still waiting, and cancels it. The
    // five frames that follow reach well past the moment it was due.
    GameBus::Publish(nullptr, GameController::MSGCatHit);
    driver.RunFrames(5);
    EXPECT_TRUE(sensor->CatHit());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace game
