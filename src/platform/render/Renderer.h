#pragma once
// What draws the game's picture. The game draws into a fixed logical picture (540 x 960
// unless set otherwise) in logical pixels with the origin at the bottom-left corner and y
// up, the space the input device and the camera's screen conversions use. Presenting
// scales that picture to the window with black bars where the shapes differ.
//
// A frame, as the scene renderer runs it:
//   SetTarget(sceneTarget); Clear(background); DrawQuad / DrawText ... (the scene)
//   image passes: SetTarget(other); draw the previous target as a texture ...
//   overlays (UI) on the last target; Present(lastTarget)
// Render targets are textures: a pass reads the previous one like any other texture.
//
// Implementations: SdlRenderer (a window, or off screen for screenshots) and NullRenderer
// (draws nothing; tests and the headless runner). Main thread only. Nothing here throws:
// failures are logged and give kNoTexture / false, and drawing with an unknown texture
// draws nothing.

#include <span>
#include <string_view>

#include "platform/input/InputDevice.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/BlendMode.h"
#include "platform/render/Image.h"
#include "platform/render/PixelOrder.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/TextDraw.h"
#include "platform/render/TextureId.h"
#include "platform/render/Vertex.h"

namespace platform {

class Renderer {
public:
    virtual ~Renderer() = default;

    // "software", "opengl", "null", ...: what actually draws.
    virtual std::string_view Name() const = 0;
    // The logical picture's size in pixels.
    virtual ScreenSize LogicalSize() const = 0;

    // A texture holding a copy of the picture; kNoTexture for an empty picture or when the
    // device refuses (logged with `name`).
    virtual TextureId CreateTexture(const Image& image, std::string_view name) = 0;
    // Replaces the pixels of a texture made by CreateTexture with a picture of the same
    // size (effects computed on the processor, every frame if need be); false (logged) for
    // another size, a render target or an unknown id.
    virtual bool UpdateTexture(TextureId texture, const Image& image) = 0;
    // A texture that can be drawn into (SetTarget) and then drawn like any other.
    virtual TextureId CreateRenderTarget(int width, int height) = 0;
    // Frees a texture; the id never names a texture again. Unknown ids are ignored.
    virtual void ReleaseTexture(TextureId texture) = 0;
    // 0 x 0 for an unknown id.
    virtual TextureSize QueryTexture(TextureId texture) const = 0;
    // Whether every pixel of the texture is opaque (known when it was made), so a quad of it
    // at full alpha hides what is below. False when unknown.
    virtual bool IsOpaque(TextureId /*texture*/) const { return false; }

    // Where the following drawing goes; must be a render target (anything else is logged
    // and ignored). Drawing before the first SetTarget goes nowhere.
    virtual void SetTarget(TextureId target) = 0;
    // Fills the whole target (ignores the clip rectangle).
    virtual void Clear(Color color) = 0;
    // Limits drawing to a rectangle of the target (logical pixels); null for no limit.
    // Changing the target clears the limit.
    virtual void SetClipRect(const Rect* clip) = 0;

    virtual void DrawQuad(const QuadDraw& quad) = 0;
    // The quad where it shows through the given rectangles of the target (logical pixels,
    // y up): an opaque quad that later opaque ones cover in part. Drawing more than asked
    // is allowed, so the plain form draws it whole; a software renderer copies the parts.
    virtual void DrawQuadParts(const QuadDraw& quad, std::span<const Rect> /*parts*/) {
        DrawQuad(quad);
    }
    // Rasterises (or takes from the text cache) and draws; an unknown font is logged once
    // and draws nothing.
    virtual void DrawText(const TextDraw& text) = 0;
    // Triangles: three indices per triangle into `vertices`. Out-of-range indices draw
    // nothing.
    virtual void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                              std::span<const int> indices, BlendMode blend) = 0;
    // Size in raster pixels the text takes at this font size (wrapWidth > 0 breaks lines
    // there). {0, 0} for an empty text or an unknown font.
    virtual Vec2 MeasureText(std::string_view font, int pixelSize, std::string_view text,
                             int wrapWidth) = 0;

    // A render target that is the window's own picture, where the window shows the logical
    // picture at its size: drawing there spares the copy at Present. Read back like any
    // target; it cannot be drawn as a texture nor written (passes need their own targets).
    // kNoTexture where there is none (letterboxed or scaled windows, off screen, a GPU).
    virtual TextureId ScreenTarget() { return kNoTexture; }
    // Shows the picture in the target (letterboxed in a window) and ends the frame.
    virtual void Present(TextureId image) = 0;
    // Copies a render target's pixels into `out` (rows from the top), reusing its memory
    // when it already has the size. False (logged) when the id is not a render target or
    // the device cannot read back. Slow on a GPU: for screenshots and tests.
    virtual bool ReadPixels(TextureId target, Image& out) = 0;
    // The other way: replaces a render target's pixels with a picture of its size (rows
    // from the top). False (logged) for another size, an id that is not a render target or
    // a device that refuses.
    virtual bool WritePixels(TextureId target, const Image& image) = 0;
    // The same pair without the turn into RGBA: the target's pixels as it keeps them, and
    // `order` to turn them into RGBA (and back before writing), for code that walks the
    // picture anyway. Devices that keep RGBA bytes (or cannot say) give them as RGBA.
    virtual bool ReadTargetPixels(TextureId target, Image& out, PixelOrder& order) {
        order = PixelOrder();
        return ReadPixels(target, out);
    }
    virtual bool WriteTargetPixels(TextureId target, const Image& image) {
        return WritePixels(target, image);
    }
    // True when the picture lives in the processor's memory (SDL's software renderer), so
    // reading it back and writing it again cost about a copy: effects are then cheapest
    // done on the pixels (ImagePass::ProcessImage). False on a GPU, where a read-back
    // stalls the pipeline and blend modes are the fast way.
    virtual bool CheapReadBack() const = 0;

    // Waits for the display's refresh when presenting; false when the device cannot.
    virtual bool SetVSync(bool on) = 0;
};

}  // namespace platform
