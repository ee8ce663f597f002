/*
 * Stores the colour grading, forcing its three percentages into range on the way in.
 */
#include "platform/render/PostProcessProfile.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
float ClampPercent(float v) {
    // std::clamp would pass a NaN on; NaN and infinities become 0.
    return std::isfinite(v) ? std::clamp(v, -100.0f, 100.0f) : 0.0f;
}
}  // namespace

void PostProcessProfile::SetColorGrading(const ColorGradingSettings& settings) {
    colorGrading_ = settings;
    colorGrading_.saturation = ClampPercent(settings.saturation);
    colorGrading_.contrast = ClampPercent(settings.contrast);
    colorGrading_.brightness = ClampPercent(settings.brightness);
}

}  // namespace platform
