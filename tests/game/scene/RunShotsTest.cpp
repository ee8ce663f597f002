#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <set>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/ImageCodec.h"
#include "scene/main/RunShots.h"

namespace game::scene {
namespace {

TEST(RunShotsTest, DrawsTheRunWithItsArtAndPlaysItAsWithout) {
    const auto folder = std::filesystem::current_path() / ("run-shots-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    HeadlessOptions o;
    o.seed = 4;
    // 900 frames: rooms of every kind have been laid out again by then, so a random draw
    // that depends on the pictures would show.
    o.minutes = 0.25;
    o.assets = DefaultAssetFolder();
    platform::Log::SetConsoleEnabled(false);
    const HeadlessSummary plain = RunHeadless(o);
    const HeadlessSummary drawn = RunHeadlessWithShots(o, folder, 450);
    platform::Log::SetConsoleEnabled(true);

    EXPECT_EQ(drawn.errors, 0u);
    EXPECT_EQ(drawn.stateHash, plain.stateHash) << "drawing changes nothing in the run";
    EXPECT_EQ(drawn.roomsPassed, plain.roomsPassed);

    for (const char* name : {"run_000450.png", "run_000900.png"}) {
        const auto picture = platform::ImageCodec::LoadPng(folder / name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->Width(), 540) << name;
        EXPECT_EQ(picture->Height(), 960) << name;
        // Rooms fill the middle of the screen with patterned art, not the plain background.
        std::set<std::uint32_t> colours;
        for (int y = 300; y < 900; y += 7)
            for (int x = 150; x < 390; x += 7) {
                const platform::Rgba8 p = picture->At(x, y);
                colours.insert((std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b);
            }
        EXPECT_GT(colours.size(), 40u) << name << ": the floors and the cat are drawn";
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "run_001350.png"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::scene
