#include "platform/render/ColorGradingShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/ScreenDraw.h"

namespace platform {
namespace {

float Percent(const Material& m, std::string_view name) {
    const float v = m.GetFloat(name, 0.0f);
    return std::isfinite(v) ? std::clamp(v, -100.0f, 100.0f) : 0.0f;
}

std::uint8_t ToByte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

void ColorGradingShader::Grade(Image& picture, float saturation, float contrast, float brightness) {
    // Fixed point with 8 fraction bits: a 540 x 960 picture in about a millisecond.
    const int sat = static_cast<int>(std::lround((1.0f + saturation / 100.0f) * 256.0f));
    const int con = static_cast<int>(std::lround((1.0f + contrast / 100.0f) * 256.0f));
    const int bri = static_cast<int>(std::lround((1.0f + brightness / 100.0f) * 256.0f));
    std::span<std::uint8_t> bytes = picture.MutableBytes();
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        int r = bytes[i], g = bytes[i + 1], b = bytes[i + 2];
        // Rec. 601 luma weights (sum 256): grey keeps the picture's lightness.
        const int luma = (77 * r + 150 * g + 29 * b) >> 8;
        r = luma + (((r - luma) * sat) >> 8);
        g = luma + (((g - luma) * sat) >> 8);
        b = luma + (((b - luma) * sat) >> 8);
        r = 128 + (((r - 128) * con) >> 8);
        g = 128 + (((g - 128) * con) >> 8);
        b = 128 + (((b - 128) * con) >> 8);
        bytes[i] = ToByte((r * bri) >> 8);
        bytes[i + 1] = ToByte((g * bri) >> 8);
        bytes[i + 2] = ToByte((b * bri) >> 8);
    }
}

void ColorGradingShader::Render(const ShaderInput& in) const {
    const float saturation = Percent(in.material, kSaturation);
    const float contrast = Percent(in.material, kContrast);
    const float brightness = Percent(in.material, kBrightness);
    if (saturation == 0.0f && contrast == 0.0f && brightness == 0.0f) {
        ScreenDraw::Copy(in.renderer, in.source);
        return;
    }
    const ScreenSize size = in.renderer.LogicalSize();
    Image& picture = in.resources.Picture(0);
    const TextureId graded = in.resources.Texture(in.renderer, 0, size.width, size.height);
    // Reading back switches targets for a moment; the destination is set again below.
    const bool read = graded != kNoTexture && in.renderer.ReadPixels(in.source, picture);
    if (!read || picture.Width() != size.width || picture.Height() != size.height) {
        in.renderer.SetTarget(in.destination);
        ScreenDraw::Copy(in.renderer, in.source);
        return;
    }
    Grade(picture, saturation, contrast, brightness);
    in.renderer.UpdateTexture(graded, picture);
    in.renderer.SetTarget(in.destination);
    ScreenDraw::Copy(in.renderer, graded);
}

}  // namespace platform
