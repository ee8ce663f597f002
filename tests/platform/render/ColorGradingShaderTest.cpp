// The colour grading's vector loops against its rule, worked out here pixel by pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/render/ColorGradingShader.h"

namespace platform {
namespace {

int Fixed(float percent) {
    const float p = std::isfinite(percent) ? std::clamp(percent, -100.0f, 100.0f) : 0.0f;
    return static_cast<int>(std::lround((1.0f + p / 100.0f) * 256.0f));
}

std::uint8_t Clamp(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Luma from Rec. 601 weights, then saturation about it, contrast about mid grey and
// brightness, each factor in fixed point with 8 fraction bits; alpha untouched.
void Reference(std::vector<std::uint8_t>& p, float saturation, float contrast, float brightness) {
    const int s = Fixed(saturation), c = Fixed(contrast), b = Fixed(brightness);
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
        int rgb[3] = {p[i], p[i + 1], p[i + 2]};
        const int luma = (77 * rgb[0] + 150 * rgb[1] + 29 * rgb[2]) >> 8;
        for (int k = 0; k < 3; ++k) {
            int v = luma + (((rgb[k] - luma) * s) >> 8);
            v = 128 + (((v - 128) * c) >> 8);
            p[i + k] = Clamp((v * b) >> 8);
        }
    }
}

// Colours over the whole cube (every fifth level and both ends), with alphas that vary.
std::vector<std::uint8_t> Cube() {
    std::vector<int> levels;
    for (int v = 0; v < 255; v += 5)
        levels.push_back(v);
    levels.push_back(255);
    std::vector<std::uint8_t> p;
    int n = 0;
    for (int r : levels)
        for (int g : levels)
            for (int b : levels) {
                p.insert(p.end(),
                         {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                          static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(n++ * 37)});
            }
    return p;
}

TEST(ColorGradingShaderTest, EveryColourGradesExactlyByTheRuleAtTheEndsAndBetween) {
    struct Case {
        float saturation, contrast, brightness;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {100, 100, 100},   {-100, -100, -100}, {100, -100, 100},   {-100, 100, -100},
        {35, -12.5f, 60},  {-99.6f, 99.6f, 7}, {0, 100, 0},        {100, 0, -100},
        {250, -300, 1e9f}, {nan, 20, nan},     {0.2f, 0.2f, 0.2f},
    };
    const std::vector<std::uint8_t> cube = Cube();
    for (const Case& c : cases) {
        // Lengths that leave every kind of tail after the vector steps.
        for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
            std::vector<std::uint8_t> got(cube.begin(), cube.end() - 4 * cut);
            std::vector<std::uint8_t> want = got;
            ColorGradingShader::GradePixels(got.data(), got.size() / 4, c.saturation, c.contrast,
                                            c.brightness);
            Reference(want, c.saturation, c.contrast, c.brightness);
            ASSERT_EQ(got, want) << "saturation " << c.saturation << ", contrast " << c.contrast
                                 << ", brightness " << c.brightness << ", cut " << cut;
        }
    }
}

}  // namespace
}  // namespace platform
