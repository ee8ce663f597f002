/*
 * Drives the real game loop over a scene with one counting component, a scripted input and a
 * renderer without a screen. The component can run an action on a chosen frame, which is how a
 * test makes something happen in the middle of Run. The quit request and the clock are static
 * state shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/GameLoop.h"
#include "platform/input/ScriptedInput.h"
#include "platform/object/Scene.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Counts its frames and does something on one of them.
struct FrameProbe : Component {
    int frames = 0;
    int actAt = -1;
    // A plain function pointer, so a lambda given here can capture nothing; the actions reach the
    // application through static calls.
    void (*act)() = nullptr;
    void OnUpdate() override {
        if (++frames == actAt && act != nullptr)
            act();
    }
};

class GameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override {
        Application::ResetForTesting();
        Time::Reset();
    }

    Scene scene;
    ScriptedInput input;
    NullRenderer device;
    SceneRenderer renderer{device};
    // Members are built in the order declared, so the scene, input and renderer must stand above
    // the loop that is given them.
    GameLoop loop{scene, input, renderer, nullptr};
    FrameProbe& probe = scene.CreateObject("probe").AddComponent<FrameProbe>();
};

TEST_F(GameLoopTest, RunsFramesOnTheRealClockAndDrawsEachOne) {
    input.PressKey(Key::Space);
    loop.Run(3);
    EXPECT_EQ(probe.frames, 3);
    EXPECT_EQ(device.FramesPresented(), 3u);
    EXPECT_TRUE(input.KeyHeld(Key::Space)) << "the input was polled";
    EXPECT_GT(Time::RealTime(), 0.0);
    EXPECT_EQ(loop.Pacer().Rate(), 60);
}

TEST_F(GameLoopTest, StopsOnAQuitAndOnATerminationSignal) {
    probe.actAt = 2;
    probe.act = [] { Application::Quit(); };
    loop.Run(100);
    EXPECT_EQ(probe.frames, 2);
    EXPECT_EQ(device.FramesPresented(), 2u) << "the frame that asked to quit was finished";

    Application::ResetForTesting();
    // The probe acts only when its count equals actAt, so a count left at 2 would go on to 3 and
    // the signal would never be raised.
    probe.frames = 0;
    probe.act = [] { std::raise(SIGTERM); };
    bool told = false;
    Application::OnQuit([&told] { told = true; });
    loop.Run(100);
    EXPECT_TRUE(told) << "the signal became the quit notice";
    EXPECT_EQ(probe.frames, 2);
}

TEST_F(GameLoopTest, WindowNoticesBecomeTheApplicationsPauseAndQuit) {
    std::vector<bool> notices;
    Application::OnPause([&notices](bool paused) { notices.push_back(paused); });
    // Focus, minimizing and background each hold the pause on their own. FocusGained still leaves
    // the window minimized, Restored leaves it in the background, and only EnteredForeground lifts
    // the last hold. The two events after that give no further notice.
    for (WindowEvent e :
         {WindowEvent::FocusLost, WindowEvent::Minimized, WindowEvent::FocusGained,
          WindowEvent::EnteredBackground, WindowEvent::Restored, WindowEvent::EnteredForeground,
          WindowEvent::FocusGained, WindowEvent::FullscreenToggleRequested})
        loop.HandleWindowEvent(e);
    EXPECT_EQ(notices, (std::vector<bool>{true, false})) << "paused until the last one is back";
    EXPECT_FALSE(loop.Paused());
    EXPECT_FALSE(Application::QuitRequested());
    loop.HandleWindowEvent(WindowEvent::CloseRequested);
    EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
}  // namespace platform
