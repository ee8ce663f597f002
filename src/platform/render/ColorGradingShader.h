#pragma once
// "Hidden/ColorGrading": the colour grading of the post-processing profile, worked out on
// the pixels (the renderer cannot mix colour channels): in the scene renderer's pixel run,
// or read back, graded and drawn back by Render.
//
// Material floats, in percent as PostProcessProfile keeps them (clamped to -100 .. 100):
//   "_Saturation"  -100 grey, 0 unchanged, 100 twice as far from grey
//   "_Contrast"    -100 flat mid grey, 0 unchanged, 100 twice as steep about mid grey
//   "_Brightness"  -100 black, 0 unchanged, 100 twice as bright
// All three at 0 is a plain copy. A device that cannot read back gets a plain copy.

#include <cstddef>
#include <cstdint>

#include "platform/render/Shader.h"

namespace platform {

class ColorGradingShader final : public Shader {
public:
    static constexpr std::string_view kSaturation = "_Saturation";
    static constexpr std::string_view kContrast = "_Contrast";
    static constexpr std::string_view kBrightness = "_Brightness";

    std::string_view Name() const override { return "Hidden/ColorGrading"; }
    void Render(const ShaderInput& in) const override;
    bool ProcessesPixels() const override { return true; }
    bool Process(const PixelInput& in) const override { return ProcessByRows(in); }
    bool PrepareRows(const PixelInput& in) const override;
    void ProcessRows(const PixelInput& in, int firstRow, int endRow) const override;

    // The grading of one picture in place (factors are 1 + percent / 100).
    static void Grade(Image& picture, float saturation, float contrast, float brightness);
    // The same on `pixels` pixels (RGBA bytes) from `p`.
    static void GradePixels(std::uint8_t* p, std::size_t pixels, float saturation, float contrast,
                            float brightness);
};

}  // namespace platform
