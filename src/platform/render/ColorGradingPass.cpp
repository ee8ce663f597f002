/*
 * Copies the followed profile's three grading values into one reused material each time the base
 * pass asks for it, and the shader reads its numbers from there.
 */
#include "platform/render/ColorGradingPass.h"

#include "platform/render/ColorGradingShader.h"
#include "platform/render/ShaderLibrary.h"

namespace platform {

void ColorGradingPass::OnCreate() {
    SetPassMaterial(
        std::make_shared<Material>(std::string(ShaderLibrary::kColorGrading), "color grading"));
}

bool ColorGradingPass::ImagePassActive() const {
    const ColorGradingSettings s = Followed().ColorGrading();
    // One non-zero value is enough: with grading enabled, saturation 0, contrast 20 and brightness
    // 0 keep the pass active.
    return s.enabled && (s.saturation != 0.0f || s.contrast != 0.0f || s.brightness != 0.0f);
}

const Material* ColorGradingPass::FrameMaterial(TextureId /*source*/) {
    Material& m = *PassMaterial();
    const ColorGradingSettings s = Followed().ColorGrading();
    m.SetFloat(ColorGradingShader::kSaturation, s.saturation);
    m.SetFloat(ColorGradingShader::kContrast, s.contrast);
    m.SetFloat(ColorGradingShader::kBrightness, s.brightness);
    return &m;
}

}  // namespace platform
