#include "platform/render/SceneRenderer.h"

#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImagePass.h"
#include "platform/render/ScreenOverlay.h"

namespace platform {

SceneRenderer::SceneRenderer(Renderer& renderer) : renderer_(renderer) {}

SceneRenderer::~SceneRenderer() {
    for (TextureId t : targets_)
        renderer_.ReleaseTexture(t);
}

Camera* SceneRenderer::MainCameraOf(const Scene& scene) {
    Camera* camera = Camera::Main();
    return camera != nullptr && &camera->scene() == &scene ? camera : nullptr;
}

bool SceneRenderer::EnsureTargets() {
    const ScreenSize size = renderer_.LogicalSize();
    for (TextureId& t : targets_) {
        if (t == kNoTexture)
            t = renderer_.CreateRenderTarget(size.width, size.height);
    }
    return targets_[0] != kNoTexture && targets_[1] != kNoTexture;
}

void SceneRenderer::RenderFrame(const Scene& scene) {
    stats_ = {};
    if (!EnsureTargets())
        return;  // the renderer logged why
    TextureId picture = targets_[0];
    renderer_.SetTarget(picture);
    Camera* camera = MainCameraOf(scene);
    if (camera != nullptr) {
        renderer_.Clear(camera->BackgroundColor());
        DrawScene(scene, *camera);
        picture = RunPasses(*camera, picture);
    } else {
        renderer_.Clear(Color::Black());
    }
    DrawOverlays();
    renderer_.Present(picture);
    lastImage_ = picture;
}

void SceneRenderer::DrawScene(const Scene& scene, Camera& camera) {
    list_.Build(scene, CameraProjection::Of(camera, renderer_.LogicalSize()));
    stats_.culled = list_.Culled();
    for (const SceneDrawItem& item : list_.Items()) {
        if (item.kind == SceneDrawItem::Kind::Sprite) {
            renderer_.DrawQuad(item.quad);
            ++stats_.sprites;
        } else {
            renderer_.DrawText(item.text);
            ++stats_.texts;
        }
    }
}

TextureId SceneRenderer::RunPasses(Camera& camera, TextureId picture) {
    // A pass may remove itself (or another) while it runs: walk by index over the live list.
    for (std::size_t i = 0; i < camera.ImagePasses().size(); ++i) {
        ImagePass* pass = camera.ImagePasses()[i];
        if (!pass->ImagePassActive())
            continue;
        const TextureId destination = picture == targets_[0] ? targets_[1] : targets_[0];
        renderer_.SetTarget(destination);
        renderer_.Clear(Color::Clear());
        pass->RenderImage(renderer_, picture, destination);
        picture = destination;
        ++stats_.passes;
    }
    renderer_.SetTarget(picture);
    return picture;
}

void SceneRenderer::DrawOverlays() {
    ScreenOverlay::CollectInOrder(overlays_);
    for (ScreenOverlay* overlay : overlays_) {
        overlay->DrawOverlay(renderer_);
        renderer_.SetClipRect(nullptr);
        ++stats_.overlays;
    }
}

}  // namespace platform
