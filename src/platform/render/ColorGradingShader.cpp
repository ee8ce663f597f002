#include "platform/render/ColorGradingShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/CpuClones.h"
#include "platform/render/ScreenDraw.h"

namespace platform {
namespace {

float Percent(const Material& m, std::string_view name) {
    const float v = m.GetFloat(name, 0.0f);
    return std::isfinite(v) ? std::clamp(v, -100.0f, 100.0f) : 0.0f;
}

std::uint8_t ToByte(int v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

// The grading loop's 32-bit multiplies are emulated with SSE2 alone; the AVX2 clone has them.
CATRUN_CPU_CLONES
void ColorGradingShader::GradePixels(std::uint8_t* __restrict p, std::size_t pixels,
                                     float saturation, float contrast, float brightness) {
    // Fixed point with 8 fraction bits, written so that the compiler vectorises the loop.
    const int sat = static_cast<int>(std::lround((1.0f + saturation / 100.0f) * 256.0f));
    const int con = static_cast<int>(std::lround((1.0f + contrast / 100.0f) * 256.0f));
    const int bri = static_cast<int>(std::lround((1.0f + brightness / 100.0f) * 256.0f));
    for (std::size_t i = 0; i < pixels; ++i) {
        int r = p[4 * i], g = p[4 * i + 1], b = p[4 * i + 2];
        // Rec. 601 luma weights (sum 256): grey keeps the picture's lightness.
        const int luma = (77 * r + 150 * g + 29 * b) >> 8;
        r = luma + (((r - luma) * sat) >> 8);
        g = luma + (((g - luma) * sat) >> 8);
        b = luma + (((b - luma) * sat) >> 8);
        r = 128 + (((r - 128) * con) >> 8);
        g = 128 + (((g - 128) * con) >> 8);
        b = 128 + (((b - 128) * con) >> 8);
        p[4 * i] = ToByte((r * bri) >> 8);
        p[4 * i + 1] = ToByte((g * bri) >> 8);
        p[4 * i + 2] = ToByte((b * bri) >> 8);
    }
}

void ColorGradingShader::Grade(Image& picture, float saturation, float contrast, float brightness) {
    GradePixels(picture.MutableBytes().data(), picture.MutableBytes().size() / 4, saturation,
                contrast, brightness);
}

void ColorGradingShader::Render(const ShaderInput& in) const {
    const bool plain = Percent(in.material, kSaturation) == 0.0f &&
                       Percent(in.material, kContrast) == 0.0f &&
                       Percent(in.material, kBrightness) == 0.0f;
    // Even on a GPU: there is no other way to mix the channels.
    if (plain || !RenderByPixels(in))
        ScreenDraw::Copy(in.renderer, in.source);
}

bool ColorGradingShader::PrepareRows(const PixelInput& /*in*/) const {
    return true;  // nothing to make: the factors come from the material
}

void ColorGradingShader::ProcessRows(const PixelInput& in, int firstRow, int endRow) const {
    const float saturation = Percent(in.material, kSaturation);
    const float contrast = Percent(in.material, kContrast);
    const float brightness = Percent(in.material, kBrightness);
    const int height = in.picture.Height();
    firstRow = std::clamp(firstRow, 0, height);
    endRow = std::clamp(endRow, firstRow, height);
    if ((saturation == 0.0f && contrast == 0.0f && brightness == 0.0f) || endRow == firstRow)
        return;
    const std::size_t rowPixels = static_cast<std::size_t>(in.picture.Width());
    GradePixels(
        in.picture.MutableBytes().data() + static_cast<std::size_t>(firstRow) * rowPixels * 4,
        static_cast<std::size_t>(endRow - firstRow) * rowPixels, saturation, contrast, brightness);
}

}  // namespace platform
