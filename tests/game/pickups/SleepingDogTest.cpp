/*
 * Follows a dog pickup through its life: asleep in its room, woken by a touch, dropping back until
 * it is a chase distance below the cat, closing in for a set time, then left idle in the cat's
 * current room. The consumable on the root keeps the waking and the timing, and the controller on
 * a child keeps the chase and the animation state. Tests steer them with touches, a raised hit
 * event and driver time, and the expected positions follow from the scrolling speed.
 */
#include <gtest/gtest.h>

#include "PickupWorld.h"
#include "cat/DogController.h"
#include "cat/LaserFollower.h"
#include "core/GameSettings.h"
#include "core/Scrollable.h"
#include "pickups/DogConsumable.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "world/Room.h"

namespace game::testing {
namespace {

constexpr float kChaseDistance = 0.9f;  // two seconds of scrolling at 0.45 per second

// Dogs spawn into one scrolling room while the cat's current room is another, so a dog's parent
// tells which stage it is in: spawn room, none during the chase, current room afterwards.
class SleepingDogTest : public PickupWorld {
protected:
    void SetUp() override {
        // Has to come first: it creates the room, the controller and the cat used below.
        PickupWorld::SetUp();
        // Back at the origin, so local and world positions in the room start out equal.
        room->transform().SetPosition({0.0f, 0.0f, 0.0f});
        room->AddComponent<Scrollable>();
        platform::GameObject& current = scene.CreateObject("current room");
        current.AddComponent<Scrollable>();
        currentRoom = &current.AddComponent<Room>();
        gc->SetCurrentRoom(currentRoom);
        Register<DogConsumable>("dog", [](DogConsumable&, platform::GameObject& root) {
            platform::GameObject& d = root.scene().CreateObject("dog", &root);
            auto& unitAnimator = d.AddComponent<FakeAnimator>();
            // The fake starts out running, and a sleeping dog must be idle.
            unitAnimator.current = "catIdle";
            auto& ctrl = d.AddComponent<DogController>();
            ctrl.SetAnimator(&unitAnimator);
            ctrl.chaseDistance = kChaseDistance;
            // Child 0 is the picture that Register made before this setup ran; the dog object is
            // added after it.
            ctrl.body =
                root.transform().Child(0)->gameObject().GetComponent<platform::SpriteRenderer>();
            auto& follower = d.AddComponent<LaserFollower>();
            follower.animator = &unitAnimator;
        });
        cat->transform().SetPosition({0.0f, 0.0f, 0.0f});
        gc->Reset();  // not needed for the chase; keeps the clock and speed as a run has them
        // Set again, with the room below, so the tests do not depend on what Reset leaves in them.
        gc->SetInternalMultiplier(1.0f);
        gc->SetCurrentRoom(currentRoom);
    }

    // By default the dog lies level with the cat and 0.3 off its line, so it has the whole
    // drop-back ahead; a y of -1.0 leaves none.
    DogConsumable& Dog(platform::Vec3 at = {0.3f, 0.0f, 0.0f}) {
        return Spawn<DogConsumable>("dog", at);
    }
    // Positive when the dog is below the cat; it grows to the chase distance while dropping back
    // and shrinks towards 0 in the chase.
    float Gap(const DogConsumable& dog) const {
        return cat->transform().Position().y - dog.transform().Position().y;
    }

    Room* currentRoom = nullptr;
};

TEST_F(SleepingDogTest, WokenItDropsBackSlidingToTheCatsLineThenChasesClosingIn) {
    auto& dog = Dog();
    DogController& ctrl = *dog.ctrl.Get();
    Touch(dog);
    EXPECT_TRUE(dog.Raged());
    EXPECT_EQ(ctrl.Chasing(), cat);
    EXPECT_EQ(dog.ImpactedX(), 0.0f);
    EXPECT_TRUE(log.Contains("no catHP") == false);
    // One second scrolls 0.45, half of 0.9, so x should be near 0.3 * (1 - 0.5) = 0.15.
    driver.RunFor(1.0);  // half-way back: half-way to the cat's line
    EXPECT_TRUE(dog.DroppingBack());
    EXPECT_EQ(dog.gameObject().Parent(), room) << "still in its room";
    EXPECT_NEAR(dog.transform().Position().x, 0.3f * (1.0f - Gap(dog) / kChaseDistance), 0.02f);
    EXPECT_EQ(dog.PassedDuration(), 0.0f) << "the chase time does not run yet";

    // 2.2 s in all, just past the 2.0 s that the drop-back takes.
    driver.RunFor(1.2);
    EXPECT_FALSE(dog.DroppingBack());
    EXPECT_TRUE(ctrl.IsChasing());
    EXPECT_EQ(dog.gameObject().Parent(), nullptr) << "detached for the chase";
    EXPECT_EQ(ctrl.State(), CatState::RUNNING);

    driver.RunFor(5.0);  // half the chase
    EXPECT_NEAR(dog.PassedDuration(), 5.0f, 0.11f);
    // The gap closes evenly over a chase of 10 s: at 5.0 s it is 0.9 * (1 - 0.5) = 0.45.
    EXPECT_NEAR(Gap(dog), kChaseDistance * (1.0f - dog.PassedDuration() / 10.0f), 1e-3f);
    EXPECT_NEAR(dog.transform().Position().x, 0.0f, 1e-4f) << "on the cat's trail";

    driver.RunFor(5.1);
    EXPECT_FALSE(ctrl.IsChasing());
    EXPECT_EQ(ctrl.State(), CatState::IDLE);
    EXPECT_EQ(dog.gameObject().Parent(), &currentRoom->gameObject()) << "left in the cat's room";
}

// Fault: a woken dog keeps its colliders, so every further contact woke it again: another
// cat-hit subscription, the chase clock reset, a chase that never ended.
TEST_F(SleepingDogTest, FurtherTouchesOfAWokenDogAreIgnored) {
    auto& dog = Dog({0.0f, -0.9f, 0.0f});  // already a chase distance behind the cat
    Touch(dog);
    driver.RunFor(3.0);
    const float passed = dog.PassedDuration();
    EXPECT_GT(passed, 2.5f);
    for (int i = 0; i < 5; ++i)
        Touch(dog);
    EXPECT_EQ(dog.PassedDuration(), passed) << "the clock is not reset";
    // 3.0 + 7.5 = 10.5 s, just past the ten of a chase. Had the touches reset the clock, 2.5 s
    // would still be left.
    driver.RunFor(7.5);
    EXPECT_FALSE(dog.ctrl->IsChasing()) << "the chase ends";
    // The cat and the dog's one connection, kept deaf for the copy's next use: the touches
    // added none.
    EXPECT_EQ(hit->hit.ListenerCount(), 2u);
    platform::GameObject* room = dog.gameObject().Parent();
    // With no parent, a reaction to the hit would show as a new one.
    dog.transform().SetParent(nullptr, true);
    hit->hit.Raise(nullptr);
    EXPECT_EQ(dog.gameObject().Parent(), nullptr) << "an ended chase ignores a fatal hit";
    if (room != nullptr)
        dog.transform().SetParent(&room->transform(), true);
}

TEST_F(SleepingDogTest, AWokenDogShakesUnlessFlashesAreReduced) {
    struct Comfort {
        // Runs however the test is left, so the static setting does not leak into other tests.
        ~Comfort() { GameSettings::SetReducedFlashing(false); }
    } comfort;
    for (const bool reduced : {false, true}) {
        GameSettings::SetReducedFlashing(reduced);
        auto& dog = Dog();
        Touch(dog);
        platform::Transform& body = dog.ctrl->body->transform();
        EXPECT_EQ(platform::TweenEngine::Main().IsTweening(platform::TransformTweens::Target(body)),
                  !reduced)
            << (reduced ? "reduced flashing" : "normal");
        platform::TweenEngine::Main().Cancel(platform::TransformTweens::Target(body));
    }
}

TEST_F(SleepingDogTest, WokenWithTheGapAlreadyReachedItChasesAtOnce) {
    // The gap of 1.0 is already more than 0.9, so the chase has to begin within the touch itself:
    // no frame is run before the checks.
    auto& dog = Dog({0.0f, -1.0f, 0.0f});
    Touch(dog);
    EXPECT_FALSE(dog.DroppingBack());
    EXPECT_TRUE(dog.ctrl->IsChasing());
}

TEST_F(SleepingDogTest, AFatalHitStopsItWhereverItIs) {
    // After 0.5 s the gap is about 0.225 of the 0.9 needed; after 3.0 s the drop-back of 2.0 s is
    // over.
    for (const double after : {0.5, 3.0}) {  // dropping back, chasing
        SCOPED_TRACE(after);
        auto& dog = Dog();
        Touch(dog);
        driver.RunFor(after);
        hit->hit.Raise(nullptr);
        EXPECT_FALSE(dog.DroppingBack()) << "the drop-back routine is stopped too";
        EXPECT_FALSE(dog.ctrl->IsChasing());
        EXPECT_EQ(dog.ctrl->State(), CatState::IDLE);
        // Fatal, because the next check reads through the parent.
        ASSERT_NE(dog.gameObject().Parent(), nullptr);
        EXPECT_EQ(dog.gameObject().Parent()->Name(), "current room");
        const platform::Vec3 at = dog.transform().Position();
        driver.RunFor(0.5);
        EXPECT_LT(dog.transform().Position().y, at.y) << "it scrolls away with the room";
        // Returned to the pool so that this dog is out of the way of the next pass.
        pool.Despawn(dog.gameObject());
        animator->current = "catRun";  // the cat's own reaction to the hit set it reeling
    }
}

// Fault: a dog that was never woken counted down from its spawn and reached its cancel step
// with no cat saved.
TEST_F(SleepingDogTest, ADogNeverWokenJustLiesThereAndCanStillBeWoken) {
    auto& dog = Dog({0.3f, 3.0f, 0.0f});
    // Longer than a whole chase. Meanwhile the room scrolls the dog by 0.45 * 12 = 5.4, from 3.0
    // to about -2.4, so it is put back beside the cat before the touch.
    driver.RunFor(12.0);
    EXPECT_EQ(dog.PassedDuration(), 0.0f);
    EXPECT_FALSE(dog.Raged());
    EXPECT_EQ(dog.gameObject().Parent(), room);
    dog.transform().SetPosition({0.3f, 0.0f, 0.0f});
    Touch(dog);
    EXPECT_TRUE(dog.Raged());
}

TEST_F(SleepingDogTest, ARecycledDogSleepsAgain) {
    auto& dog = Dog({0.0f, -1.0f, 0.0f});
    Touch(dog);
    pool.Despawn(dog.gameObject());
    auto& again = Dog();
    // The pool must hand back the same object, or the checks below would look at a fresh dog and
    // prove nothing about recycling.
    ASSERT_EQ(&again, &dog);
    EXPECT_FALSE(again.Raged());
    EXPECT_FALSE(again.ctrl->IsChasing());
    // The x of this spawn, not the 0.0 of the first life.
    EXPECT_EQ(again.SpawnedX(), 0.3f);
    Touch(again);
    EXPECT_TRUE(again.Raged()) << "and wakes again in its new life";
}

TEST_F(SleepingDogTest, WithoutCatHealthItLogsAndStillChases) {
    // The health object still exists but is no longer below the cat, so a search from the cat does
    // not find it.
    health->gameObject().transform().SetParent(nullptr);
    auto& dog = Dog({0.0f, -1.0f, 0.0f});
    Touch(dog);
    EXPECT_TRUE(log.Contains("no catHP"));
    EXPECT_TRUE(dog.ctrl->IsChasing());
}

TEST_F(SleepingDogTest, AChaseWithoutDurationEndsAtOnce) {
    auto& dog = Dog({0.0f, -1.0f, 0.0f});
    // Elapsed time divided by a duration of 0 would give NaN or infinity; the last check shows
    // that none reached the position.
    dog.duration = 0.0f;
    DogController& ctrl = *dog.ctrl.Get();
    // Starts the chase on the controller directly, without a touch; the target is set before the
    // start.
    ctrl.SetChasing(cat);
    ctrl.StartChasing();
    driver.RunFrames(2);
    EXPECT_FALSE(ctrl.IsChasing());
    EXPECT_TRUE(std::isfinite(dog.transform().Position().y));
}

}  // namespace
}  // namespace game::testing
