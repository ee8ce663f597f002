/*
 * Checks three display helpers against a simulated 1080 x 1920 screen: a camera sized by visible
 * width, a frame rate setter with a smoothed frame time, and a slider bound to a colour grading
 * value. Platform, input and time are global, so the fixture sets them up and puts them back
 * around each test.
 */
#include <gtest/gtest.h>

#include "core/FitWidthCamera.h"
#include "core/FloatBinding.h"
#include "core/FramerateMgr.h"
#include "platform/app/Application.h"
#include "platform/app/FrameDriver.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace game {
namespace {

using platform::Application;
using platform::RuntimePlatform;

class DisplayHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        screen.SetScreen({1080, 1920});
        platform::Input::Install(&screen);
    }
    void TearDown() override {
        // The installed input points at a member of this fixture, so it is taken out before that
        // member is destroyed.
        platform::Input::Install(nullptr);
        Application::ResetForTesting();
        Application::SetPlatform(RuntimePlatform::LinuxDesktop);
    }
    platform::ScriptedInput screen;
    platform::Scene scene;
    platform::FixedStepClock clock;
    platform::FrameDriver driver{scene, clock};
};

TEST_F(DisplayHelpersTest, FitWidthCameraResizesOnPhonesOnly) {
    struct Case {
        RuntimePlatform platform;
        float expected;
    };
    // A width of 2 is a half-width of 1, and times 1920/1080 this gives a half-height of about
    // 1.778. On the desktop the camera keeps its size of 5.
    for (const Case& c : {Case{RuntimePlatform::Android, 1920.0f / 1080.0f},
                          Case{RuntimePlatform::IPhone, 1920.0f / 1080.0f},
                          Case{RuntimePlatform::LinuxDesktop, 5.0f}}) {
        Application::SetPlatform(c.platform);
        platform::GameObject& o = scene.CreateObject("camera");
        auto& camera = o.AddComponent<platform::Camera>();
        o.AddComponent<FitWidthCamera>().SetWidthToBeSeen(2.0f);
        driver.RunFrame();
        EXPECT_NEAR(camera.OrthographicSize(), c.expected, 1e-4f);
        scene.Destroy(o);
        // Lets the destruction take effect, so the next case starts without this camera.
        driver.RunFrame();
    }
}

TEST_F(DisplayHelpersTest, FramerateMgrSetsTheTargetAndSmoothsTheFrameTime) {
    auto& mgr = scene.CreateObject("fps").AddComponent<FramerateMgr>();
    FramerateMgr::SetFrameRate(30);
    EXPECT_EQ(FramerateMgr::GetFrameRate(), 30);
    driver.RunFrame();
    // The first frame moves the average a tenth of the way from 0 to 1/60. After 200 more the
    // remainder, 0.9 to the power 201, is negligible.
    EXPECT_NEAR(mgr.SmoothedDeltaTime(), 0.1f * (1.0f / 60.0f), 1e-6f);
    driver.RunFrames(200);
    EXPECT_NEAR(mgr.SmoothedDeltaTime(), 1.0f / 60.0f, 1e-5f);
}

TEST_F(DisplayHelpersTest, FloatBindingFollowsTheSliderIntoTheProfile) {
    auto profile = std::make_shared<platform::PostProcessProfile>();
    platform::ColorGradingSettings grading;
    grading.saturation = 20.0f;
    grading.contrast = 7.0f;
    profile->SetColorGrading(grading);

    platform::GameObject& row = scene.CreateObject("saturation");
    row.SetActive(false);
    auto& slider = row.AddComponent<platform::Slider>();
    slider.SetRange(-100, 100);
    auto& label = scene.CreateObject("label").AddComponent<platform::Text>();
    auto& binding = row.AddComponent<FloatBinding>();
    binding.effect = profile;
    binding.num = &label;
    // Activated only now, so the binding starts with its profile and label set and can take the
    // stored 20 over into the slider.
    row.SetActive(true);
    EXPECT_EQ(slider.Value(), 20.0f);
    EXPECT_EQ(label.GetText(), "20");

    slider.SetValue(-42.5f);
    EXPECT_EQ(label.GetText(), "-42.5");
    EXPECT_EQ(profile->ColorGrading().saturation, -42.5f);
    EXPECT_EQ(profile->ColorGrading().contrast, 7.0f) << "the other settings are kept";
}

}  // namespace
}  // namespace game
