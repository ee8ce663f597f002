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
// On the pixels mask and lights are one loop (Process; the mask is read back once each time
// it changes); elsewhere the blend modes themselves.

#include <cstdint>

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
    bool ProcessesPixels() const override { return true; }
    bool Process(const platform::PixelInput& in) const override { return ProcessByRows(in); }
    bool PrepareRows(const platform::PixelInput& in) const override;
    void ProcessRows(const platform::PixelInput& in, int firstRow, int endRow) const override;

private:
    struct Look {
        float k = 0.0f;  // the pattern's weight, 0..1
        platform::TextureId crt = platform::kNoTexture, moire = platform::kNoTexture;
        bool masked = false;
        float light = 0.0f, center = 0.0f;
    };
    static Look Read(const platform::Material& m);
    // The screen-sized mask target, drawn again when the look's mask changes; kNoTexture
    // when the device refuses. Changes the current target.
    static platform::TextureId Mask(platform::Renderer& r, platform::ShaderResources& resources,
                                    const Look& look);
    static std::uint64_t MaskKey(const Look& look);
};

}  // namespace game
