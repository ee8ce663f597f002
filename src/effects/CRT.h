#pragma once
// The fixed cathode-ray pass over the camera image of its object, drawn by the shader
// named "Hidden/CRT" with "_MainTex" set to each frame's source picture.
//
// Its material is built once, before the first frame (or on the first image, whichever
// comes first). When no shader has that name it logs once, turns itself off and the
// picture goes on unchanged. The material goes with the component.

#include "platform/render/FullScreenPass.h"

namespace game {

class CRT : public platform::FullScreenPass {
public:
    static constexpr std::string_view kShaderName = "Hidden/CRT";

    // Null before it is built or when the shader is missing.
    const platform::MaterialPtr& material() const { return PassMaterial(); }

protected:
    void OnStart() override { Build(); }
    void OnDestroy() override;
    const platform::Material* FrameMaterial(platform::TextureId source) override;

private:
    // False (logged, turned off) when the shader is missing.
    bool Build();

    bool built_ = false;
};

}  // namespace game
