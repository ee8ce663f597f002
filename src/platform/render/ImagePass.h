#pragma once
// A full-screen pass over the camera's picture (screen filters): run by the scene renderer
// after the scene is drawn and before the overlays, in the order the passes were added to
// the camera (Camera::AddImagePass). Each pass reads the picture so far and draws the
// result into a fresh render target of the same size.

#include "platform/render/Renderer.h"
#include "platform/render/TextureId.h"

namespace platform {

// The picture so far as pixels in memory, read back the first time a pass asks.
class PictureAccess {
public:
    // A pass's pointwise work taken for later: done a band of rows at a time, with the
    // other such passes of the run, while the band is in cache.
    class Rows {
    public:
        virtual ~Rows() = default;
        // Rows [firstRow, endRow) of `pixels` (the picture, with every earlier pass's work
        // on those rows done).
        virtual void ProcessRows(Image& pixels, int firstRow, int endRow) = 0;
    };

    virtual ~PictureAccess() = default;
    // The picture with every earlier pass's work done; null when it cannot be read back.
    virtual Image* Pixels() = 0;
    // The picture as read back, for its size: earlier passes' work may still be pending.
    // Null when it cannot be read back.
    virtual Image* PendingPixels() = 0;
    // Takes `rows` to do after the work already taken (it must stay alive until the run
    // ends or a pass asks for Pixels()). False when it takes no more; do the work now then.
    virtual bool Defer(Rows& rows) = 0;
    // The render target the pixels come from and go back to; while passes work on the
    // pixels its contents are out of date, so it names the picture but is not read.
    virtual TextureId Texture() const = 0;
};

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

    // The fast way where the renderer reads back cheaply (Renderer::CheapReadBack): the
    // whole effect done on the picture's pixels, which `picture.Pixels()` gives (a run of
    // such passes shares one read-back and one write). False, with the pixels untouched,
    // when this pass cannot do it so this frame: the scene renderer then writes what it has
    // and calls RenderImage. Passes that do not override it always take RenderImage.
    virtual bool ProcessImage(Renderer& /*renderer*/, PictureAccess& /*picture*/) { return false; }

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
