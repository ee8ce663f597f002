#pragma once
// "Custom/PostEffect": the picture as seen on a cathode-ray screen. Material properties:
//   "_CRT_Tex"          the phosphor pattern, repeated over the screen at its own size
//   "_Moire_Tex"        a faint interference pattern, multiplied over the phosphors
//   "_Scale"            0..2: how strongly the phosphor pattern shows (2 = the pattern as
//                       it is, 0 = not at all)
//   "_isLight"          1: the tube glows (the two lights below); 0: no glow
//   "_OverallLight"     0..1: the whole picture brighter, up to 1.6 times
//   "_CenterLightScale" 0..1: a warm glow in the middle of the screen
// The pattern and moire are combined once into a screen-sized mask (again only when the
// scale or the textures change) and multiplied over the picture; the lights are additive.
// Mask and lights are one pass on the processor over the read-back picture (the blend
// modes themselves where it cannot be read back).

#include "platform/render/Shader.h"

namespace game {

class PostEffectShader final : public platform::Shader {
public:
    static constexpr std::string_view kScale = "_Scale";
    static constexpr std::string_view kIsLight = "_isLight";
    static constexpr std::string_view kOverallLight = "_OverallLight";
    static constexpr std::string_view kCenterLightScale = "_CenterLightScale";
    static constexpr std::string_view kCrtTex = "_CRT_Tex";
    static constexpr std::string_view kMoireTex = "_Moire_Tex";

    std::string_view Name() const override { return "Custom/PostEffect"; }
    void Render(const platform::ShaderInput& in) const override;
};

}  // namespace game
