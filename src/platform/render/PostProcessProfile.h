#pragma once
// Settings of the camera's post-processing: the colour grading applied to the whole
// picture. The screen-filter passes read it every frame; UI sliders write it. Settings are
// plain records: read a copy, change a field, write it back.

namespace platform {

struct ColorGradingSettings {
    bool enabled = true;
    float saturation = 0.0f;  // -100 (grey) .. 100 (twice as vivid); 0 leaves colours as they are
    float contrast = 0.0f;    // -100 .. 100
    float brightness = 0.0f;  // -100 .. 100
};

class PostProcessProfile {
public:
    ColorGradingSettings ColorGrading() const { return colorGrading_; }
    // Values outside their ranges are clamped.
    void SetColorGrading(const ColorGradingSettings& settings);

private:
    ColorGradingSettings colorGrading_;
};

}  // namespace platform
