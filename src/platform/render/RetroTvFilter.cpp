/*
 * Keeps the filter's settings in range and feeds them to its shader material. OnCreate makes that
 * material, the setters store clamped values, and FrameMaterial copies them into it. OnCreate must
 * run first, since FrameMaterial relies on the material being there.
 */
#include "platform/render/RetroTvFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RetroTvShader.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
float Clamped(float v, float high) {
    // std::clamp would let NaN through, hence the test first. Infinity also gives 0, not the
    // limit: with high 0.1, 0.5 becomes 0.1 but infinity becomes 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, high) : 0.0f;
}
}  // namespace

void RetroTvFilter::OnCreate() {
    SetPassMaterial(std::make_shared<Material>(std::string(ShaderLibrary::kRetroTv), "retro tv"));
}

void RetroTvFilter::SetChromaticAberration(float magnitude) {
    settings_.chromaticAberration = Clamped(magnitude, 0.1f);
}

void RetroTvFilter::SetSettings(const RetroTvSettings& s) {
    settings_ = {Clamped(s.chromaticAberration, 0.1f), Clamped(s.noise, 1.0f),
                 Clamped(s.staticAmount, 1.0f),        Clamped(s.scanLines, 1.0f),
                 Clamped(s.curvature, 1.0f),           Clamped(s.vignette, 1.0f)};
}

bool RetroTvFilter::ImagePassActive() const {
    const RetroTvSettings& s = settings_;
    // Comparing with 0 is enough, as the setters leave no negative or NaN.
    return s.chromaticAberration > 0 || s.noise > 0 || s.staticAmount > 0 || s.scanLines > 0 ||
           s.curvature > 0 || s.vignette > 0;
}

const Material* RetroTvFilter::FrameMaterial(TextureId /*source*/) {
    Material& m = *PassMaterial();
    m.SetFloat(RetroTvShader::kAberration, settings_.chromaticAberration);
    m.SetFloat(RetroTvShader::kNoise, settings_.noise);
    m.SetFloat(RetroTvShader::kStatic, settings_.staticAmount);
    m.SetFloat(RetroTvShader::kScanLines, settings_.scanLines);
    m.SetFloat(RetroTvShader::kCurvature, settings_.curvature);
    m.SetFloat(RetroTvShader::kVignette, settings_.vignette);
    m.SetFloat(RetroTvShader::kTime, static_cast<float>(Time::RealTime()));
    return &m;
}

}  // namespace platform
