// The presentation test scene drawn off screen and compared with its reference picture:
// sprites in sorting order, tinted, translucent, additive, turned and mirrored; English
// and Russian text in the world and in the overlay; the UI widgets with their art and
// sparkles; the language switched by Return, a name typed into the input field, and the
// Play button held down (a touch on the right half of the screen).
//
// CATRUN_UPDATE_REFERENCES=1 writes the reference instead (look at it before committing).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ImageDiff.h"
#include "scene/showcase/ShowcaseApp.h"

namespace game::showcase {
namespace {

const std::filesystem::path kReferences =
    std::filesystem::path(__FILE__).parent_path() / "reference";

// Screen points of two widgets of the showcase's UI panel.
constexpr platform::Vec2 kNameField{379, 270};
constexpr platform::Vec2 kPlayButton{285, 231};

void PlayThePlayer(platform::ScriptedInput& input, std::uint64_t frame) {
    if (frame == 5)
        input.PressKey(platform::Key::Return);
    if (frame == 6)
        input.ReleaseKey(platform::Key::Return);
    if (frame == 8)
        input.PointerDown(kNameField);
    if (frame == 9)
        input.PointerUp();
    if (frame == 10)
        input.TypeText("Мурка");
    if (frame == 20)
        input.PointerDown(kPlayButton);
}

void PlayWithFilters(platform::ScriptedInput& input, std::uint64_t frame) {
    PlayThePlayer(input, frame);
    if (frame == 10)
        input.PressKey(platform::Key::F2);
    if (frame == 11)
        input.ReleaseKey(platform::Key::F2);
    // Six frames before the picture: close to the top of the flash.
    if (frame == 69)
        input.PressKey(platform::Key::F3);
    if (frame == 70)
        input.ReleaseKey(platform::Key::F3);
}

struct Shot {
    const char* reference;
    InputScript script;
};

class ShowcaseScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(ShowcaseScreenshot, MatchesItsReferencePicture) {
    const std::filesystem::path kReference = kReferences / GetParam().reference;
    const std::string name = kReference.stem().string();
    const std::size_t errorsBefore = platform::Log::Count(platform::LogLevel::Error);
    const auto picture = RenderOffscreen(75, GetParam().script);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(platform::Log::Count(platform::LogLevel::Error), errorsBefore);
    ASSERT_EQ(picture->Width(), 540);
    ASSERT_EQ(picture->Height(), 960);

    if (const char* update = std::getenv("CATRUN_UPDATE_REFERENCES"); update && *update) {
        ASSERT_TRUE(platform::ImageCodec::SavePng(*picture, kReference));
        GTEST_SKIP() << "reference written: " << kReference;
    }
    std::string why;
    const auto reference = platform::ImageCodec::LoadPng(kReference, &why);
    ASSERT_TRUE(reference.has_value()) << why;

    // Glyph edges may shift by a shade with another FreeType; a lost sprite or a wrong
    // order changes thousands of pixels.
    const platform::ImageTolerance tolerance{24, 0.0015};
    const auto result = platform::ImageDiff::Compare(*picture, *reference, tolerance.channel);
    if (!platform::ImageDiff::Matches(result, tolerance)) {
        platform::ImageCodec::SavePng(*picture, name + "-actual.png");
        platform::ImageCodec::SavePng(
            platform::ImageDiff::Highlight(*picture, *reference, tolerance.channel),
            name + "-diff.png");
        ADD_FAILURE() << result.Describe() << "; see " << name << "-actual.png and " << name
                      << "-diff.png in " << std::filesystem::current_path();
    }
}

INSTANTIATE_TEST_SUITE_P(FiltersOffAndOn, ShowcaseScreenshot,
                         ::testing::Values(Shot{"showcase.png", PlayThePlayer},
                                           Shot{"showcase-filters.png", PlayWithFilters}),
                         [](const auto& info) {
                             return std::string(info.index == 0 ? "FiltersOff" : "FiltersOn");
                         });

TEST(ShowcaseScreenshotRepeat, TheSameFramesGiveTheSamePicture) {
    const auto a = RenderOffscreen(20, PlayWithFilters);
    const auto b = RenderOffscreen(20, PlayWithFilters);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(platform::ImageDiff::Compare(*a, *b, 0).differingPixels, 0u);
}

}  // namespace
}  // namespace game::showcase
