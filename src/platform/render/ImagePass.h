#pragma once
// A full-screen pass over the camera's picture (screen filters): run by the scene renderer
// after the scene is drawn and before the overlays, in the order the passes were added to
// the camera (Camera::AddImagePass). Each pass reads the picture so far and draws the
// result into a fresh render target of the same size.

#include "platform/render/Renderer.h"
#include "platform/render/TextureId.h"

namespace platform {

class ImagePass {
public:
    virtual ~ImagePass() = default;

    // Skipped when false: the picture goes on unchanged, without a copy.
    virtual bool ImagePassActive() const { return true; }

    // The renderer's target is already `destination` (cleared to transparent black). On
    // return `destination` must hold the whole picture: a pass that cannot do its effect
    // on this device copies the source (CopyImage). A pass may use render targets of its
    // own meanwhile, as long as it sets `destination` again before its last drawing.
    virtual void RenderImage(Renderer& renderer, TextureId source, TextureId destination) = 0;

    // Draws the whole of `source` over the whole current target, unchanged.
    static void CopyImage(Renderer& renderer, TextureId source) {
        const ScreenSize size = renderer.LogicalSize();
        QuadDraw copy;
        copy.texture = source;
        copy.rect = {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
        copy.blend = BlendMode::None;
        renderer.DrawQuad(copy);
    }
};

}  // namespace platform
