#pragma once
// A cathode-ray look over the camera image of its object: the picture copied through a
// material built on `curShader` (the game gives it "Custom/PostEffect") with the fields
// below as the shader's properties.
//
// - Before its first frame it turns itself off (logged) when `curShader` is missing or not
//   supported; while it has no shader it copies images through unchanged.
// - Every frame ScreenScale is kept within [0, 2] and overallLight and centerLightScale
//   within [0, 1] (not-a-number reads 0); the clamped values are stored back.
// - On each image it sets "_Scale", "_isLight" (1 or 0), "_OverallLight",
//   "_CenterLightScale", "_CRT_Tex" and "_Moire_Tex" and draws through the material.
// - The material is made on first use and destroyed at once when the component is
//   disabled; the next image after re-enabling makes a new one.

#include "platform/render/FullScreenPass.h"
#include "platform/render/Shader.h"

namespace game {

class PostEffect : public platform::FullScreenPass {
public:
    const platform::Shader* curShader = nullptr;  // a library's shader; must outlive this
    float ScreenScale = 0.1f;
    bool isLight = false;
    float overallLight = 0.0f;
    float centerLightScale = 0.0f;
    platform::TextureId CRT_Tex = platform::kNoTexture;
    platform::TextureId Moire_Tex = platform::kNoTexture;

    // The material on curShader, made now when there is none; null without a shader.
    const platform::MaterialPtr& material();
    // The material if it exists, without making one.
    const platform::MaterialPtr& ExistingMaterial() const { return curMaterial_; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    const platform::Material* FrameMaterial(platform::TextureId source) override;
    const platform::Shader* FrameShader(const platform::Material& material) override;

private:
    void Clamp();

    platform::MaterialPtr curMaterial_;
};

}  // namespace game
