#pragma once
// The retro television filter on the main camera: chromatic aberration, film grain,
// static, scan lines and a curved tube with dark corners, drawn by "Hidden/RetroTV" (see
// RetroTvShader.h for how each looks). Every setting is 0 by default, and with all of them
// at 0 the pass is skipped. The game flashes the aberration on a hit: 0 is none, about
// 0.011 a hit flash.
//
// Settings are clamped when set: aberration to [0, 0.1] of the picture's width, the others
// to [0, 1]; anything not a number reads 0. Grain and static move with real time.

#include "platform/render/FullScreenPass.h"

namespace platform {

struct RetroTvSettings {
    float chromaticAberration = 0.0f;
    float noise = 0.0f;
    float staticAmount = 0.0f;
    float scanLines = 0.0f;
    float curvature = 0.0f;
    float vignette = 0.0f;
};

class RetroTvFilter : public FullScreenPass {
public:
    static constexpr float kHitFlashAberration = 0.011f;

    float ChromaticAberration() const { return settings_.chromaticAberration; }
    void SetChromaticAberration(float magnitude);

    const RetroTvSettings& Settings() const { return settings_; }
    // All settings at once (each clamped as above).
    void SetSettings(const RetroTvSettings& settings);

    bool ImagePassActive() const override;

protected:
    void OnCreate() override;
    const Material* FrameMaterial(TextureId source) override;

private:
    RetroTvSettings settings_;
};

}  // namespace platform
