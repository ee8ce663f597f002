/*
 * Runs transform tweens through a FrameDriver to check which of the frame's two times moves them
 * and what happens when their object is destroyed. The tweens live in the shared
 * TweenEngine::Main(), not in the fixture, and the fixed 0.25 clock step makes their values
 * predictable.
 */
#include <gtest/gtest.h>

#include "platform/app/FrameDriver.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace platform {
namespace {

// The frame driver advances the main tween engine with the frame's scaled and real time.
class FrameTweenTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    // Runs before the fixture's members are destroyed, so the camera's transform still exists when
    // it is named as the target.
    void TearDown() override { TweenEngine::Main().Cancel(&camera.transform()); }
    Scene scene;
    GameObject& camera = scene.CreateObject("camera");
    FixedStepClock clock{0.25};
    FrameDriver driver{scene, clock};
};

TEST_F(FrameTweenTest, FrozenTimeHoldsScaledTransformTweensAndRealOnesRun) {
    Time::SetTimeScale(0.0f);
    TransformTweens::MoveLocal(camera.transform(), {0, 0, 0}, {4, 0, 0}, 1.0f);
    driver.RunFrames(3);
    EXPECT_EQ(camera.transform().LocalPosition().x, 0.0f) << "start value set, then frozen";
    TweenEngine::Main().Cancel(&camera.transform());
    TransformTweens::MoveLocal(camera.transform(), {0, 0, 0}, {4, 0, 0}, 1.0f).SetRealTime(true);
    driver.RunFrames(3);  // start, then two quarters
    EXPECT_NEAR(camera.transform().LocalPosition().x, 2.0f, 1e-4f);
}

TEST_F(FrameTweenTest, ATweenOfADestroyedObjectRunsOutHarmlessly) {
    GameObject& dog = scene.CreateObject("dog");
    bool completed = false;
    TransformTweens::ScaleLocal(dog.transform(), {2, 2, 2}, 0.5f).OnComplete([&] {
        completed = true;
    });
    scene.Destroy(dog);
    // One frame starts the tween and two quarters cover its 0.5 duration, so four frames are
    // enough.
    driver.RunFrames(4);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace platform
