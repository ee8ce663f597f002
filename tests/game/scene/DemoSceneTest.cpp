/*
 * Runs the demo scene without a window and checks its summary. The first test plays the same seed
 * twice and compares every reported line, so any hidden state carried between runs would show as a
 * difference. The second attaches a renderer on a device that draws nothing and counts frames.
 * Console logging is off during the runs and back on before the checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "scene/demo/DemoScene.h"

namespace game::demo {
namespace {

TEST(DemoScene, RunsCleanlyAndRepeatsFromItsSeed) {
    platform::Log::SetConsoleEnabled(false);
    std::vector<std::string> first, second;
    const DemoSummary a = RunDemo(14.0, 7, [&](const std::string& l) { first.push_back(l); });
    const DemoSummary b = RunDemo(14.0, 7, [&](const std::string& l) { second.push_back(l); });
    platform::Log::SetConsoleEnabled(true);
    EXPECT_EQ(a.errors, 0u);
    EXPECT_EQ(first, second) << "the same seed tells the same story";
    EXPECT_GE(a.runs, 2);
    EXPECT_GT(a.roomsRecycled, 0) << "rooms scroll away and go back to the pool";
    EXPECT_GT(a.doorsPassed, 0);
    // A length of 14 at 60 frames a second makes exactly 840 frames.
    EXPECT_EQ(a.frames, 14u * 60u);
    EXPECT_EQ(a.roomsRecycled, b.roomsRecycled);
}

TEST(DemoScene, HeadlessDrawsEveryFrameOnTheNullRenderer) {
    platform::Log::SetConsoleEnabled(false);
    platform::NullRenderer device;
    platform::SceneRenderer renderer(device);
    const DemoSummary s = RunDemo(
        2.0, 3, [](const std::string&) {}, &renderer);
    platform::Log::SetConsoleEnabled(true);
    EXPECT_EQ(s.errors, 0u);
    // Each simulated frame must reach the device as one present, neither skipped nor doubled.
    EXPECT_EQ(device.FramesPresented(), s.frames);
    EXPECT_EQ(renderer.LastFrame().sprites, 0u) << "the demo's rooms have no pictures yet";
}

}  // namespace
}  // namespace game::demo
