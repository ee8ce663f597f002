#pragma once
// A component that runs a full-screen pass on the camera of its object: while enabled it
// is one of that camera's image passes (Camera::AddImagePass), and each frame it draws the
// camera's picture through its material's shader (found by name in ShaderLibrary::Default()).
//
// Where the shader cannot run, the picture goes through unchanged as a plain copy: no
// material, a shader name the library does not know (logged once per name), or a shader
// that is not supported. Derived passes override FrameMaterial to set their material's
// properties for the frame (and FrameShader when their shader is not found by name), and
// call the base OnEnable/OnDisable/OnDestroy when they override them. Where the renderer
// reads back cheaply and the shader can work on pixels, the pass runs on the pixels
// (ProcessImage); otherwise it draws (RenderImage).
//
// The pass's textures belong to the renderer that drew it, which must outlive the pass.

#include <string>

#include "platform/object/Component.h"
#include "platform/render/ImagePass.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderResources.h"

namespace platform {

class Camera;
class Shader;

class FullScreenPass : public Component, public ImagePass, private PictureAccess::Rows {
public:
    const MaterialPtr& PassMaterial() const { return material_; }
    void SetPassMaterial(MaterialPtr material) { material_ = std::move(material); }

    void RenderImage(Renderer& renderer, TextureId source, TextureId destination) final;
    bool ProcessImage(Renderer& renderer, PictureAccess& picture) final;

    // Draws `source` through the material's shader into `destination` (the current target);
    // the plain copy described above when it cannot. True when the shader ran.
    bool Blit(Renderer& renderer, TextureId source, TextureId destination,
              const Material* material);

    // The shader a material names, or null: unknown (logged once per name) or unsupported.
    const Shader* ShaderOf(const Material& material);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The material with this frame's properties set, or null to copy the picture through.
    // `source` is the picture's texture (when the pass works on pixels, the target they
    // come from and go back to). By default PassMaterial().
    virtual const Material* FrameMaterial(TextureId source);
    // The shader that draws `material`; by default ShaderOf(material).
    virtual const Shader* FrameShader(const Material& material) { return ShaderOf(material); }

    ShaderResources& Resources() { return resources_; }

private:
    void ProcessRows(Image& pixels, int firstRow, int endRow) override;

    MaterialPtr material_;
    // What ProcessRows works with, set when the work is deferred (for this frame only).
    Renderer* rowsRenderer_ = nullptr;
    const Material* rowsMaterial_ = nullptr;
    const Shader* rowsShader_ = nullptr;
    TextureId rowsSource_ = kNoTexture;
    Camera* camera_ = nullptr;
    ShaderResources resources_;
    std::string reportedMissing_;  // the last unknown shader name logged
};

}  // namespace platform
