/*
 * Runs a material's shader over a camera's picture, either by drawing or directly on its pixels.
 * Enabling registers the pass with the camera; RenderImage then draws through Blit, while
 * ProcessImage works in memory and returns false when it could not. Row work may be deferred:
 * ProcessImage stores what the later ProcessRows calls read.
 */
#include "platform/render/FullScreenPass.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenDraw.h"
#include "platform/render/ShaderLibrary.h"

namespace platform {

void FullScreenPass::OnEnable() {
    camera_ = gameObject().GetComponent<Camera>();
    if (camera_ != nullptr)
        camera_->AddImagePass(*this);
    else
        Log::Warning("Screen pass on \"" + gameObject().Name() + "\" has no camera to work on");
}

void FullScreenPass::OnDisable() {
    if (camera_ != nullptr)
        camera_->RemoveImagePass(*this);
    // OnEnable looks the camera up again, so no pointer is kept while disabled.
    camera_ = nullptr;
}

void FullScreenPass::OnDestroy() {
    // Released here and not in OnDisable, so the resources survive switching the pass off and on.
    resources_.Release();
}

void FullScreenPass::RenderImage(Renderer& renderer, TextureId source, TextureId destination) {
    Blit(renderer, source, destination, FrameMaterial(source));
}

bool FullScreenPass::ProcessImage(Renderer& renderer, PictureAccess& picture) {
    const Material* material = FrameMaterial(picture.Texture());
    const Shader* shader = material != nullptr ? FrameShader(*material) : nullptr;
    if (shader == nullptr)
        return true;  // copied through: the picture stays as it is
    if (!shader->ProcessesPixels())
        return false;
    // Pointwise work joins the run's one walk over the picture where it can.
    Image* pending = picture.PendingPixels();
    if (pending == nullptr)
        return false;
    if (shader->PrepareRows({renderer, *material, *pending, resources_, picture.Texture()})) {
        // Set before Defer, since ProcessRows is handed only the pixels and row bounds and takes
        // the rest from these fields.
        rowsRenderer_ = &renderer;
        rowsMaterial_ = material;
        rowsShader_ = shader;
        rowsSource_ = picture.Texture();
        if (picture.Defer(*this))
            return true;
    }
    // Reached when PrepareRows or Defer declined: the shader then works the whole picture at once.
    Image* pixels = picture.Pixels();
    return pixels != nullptr &&
           shader->Process({renderer, *material, *pixels, resources_, picture.Texture()});
}

void FullScreenPass::ProcessRows(Image& pixels, int firstRow, int endRow) {
    if (rowsShader_ == nullptr)
        return;
    rowsShader_->ProcessRows({*rowsRenderer_, *rowsMaterial_, pixels, resources_, rowsSource_},
                             firstRow, endRow);
}

const Material* FullScreenPass::FrameMaterial(TextureId /*source*/) {
    return material_.get();
}

const Shader* FullScreenPass::ShaderOf(const Material& material) {
    const Shader* shader = ShaderLibrary::Default().Find(material.ShaderName());
    // Remembering the name keeps one missing shader from logging every frame.
    if (shader == nullptr && reportedMissing_ != material.ShaderName()) {
        reportedMissing_ = material.ShaderName();
        Log::Error("Screen pass: no shader named \"" + material.ShaderName() +
                   "\"; the picture is copied unchanged");
    }
    // An unsupported shader gives null without a log line, so callers treat it like an unknown
    // name.
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

bool FullScreenPass::Blit(Renderer& renderer, TextureId source, TextureId destination,
                          const Material* material) {
    const Shader* shader = material != nullptr ? FrameShader(*material) : nullptr;
    if (shader == nullptr) {
        ScreenDraw::Copy(renderer, source);
        return false;
    }
    shader->Render({renderer, *material, source, destination, resources_});
    return true;
}

}  // namespace platform
