#pragma once
// The renderer on SDL2's 2D renderer: in a window (hardware-accelerated where the machine
// has a real GPU, the software renderer otherwise: RendererChoice.h), or off screen on the
// software renderer with no window and no display at all, for screenshots and tests.
//
// Text goes through SDL2_ttf with the fonts of the assets folder and a string texture
// cache (TextPainter: 512 strings or 32 MB of pixels, whichever is reached first).
//
// On the software renderer, quads that are scaled, turned, mirrored or tinted are drawn
// from cached transformed copies (TransformCache.h), which makes a frame of a few hundred
// sprites several times cheaper; copies of a picture go when it is released. Pictures whose
// tint changes every frame (fog, fades) are tinted by our own pixel loops (PixelTint.h),
// the same pixels as SDL's modulation, and without screen filters the frame is drawn
// straight into the window's picture (ScreenTarget).

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/RendererChoice.h"
#include "platform/render/TextPainter.h"

namespace platform {

class AssetLoader;
class Window;

class SdlRenderer final : public Renderer {
public:
    static constexpr ScreenSize kDefaultLogicalSize{540, 960};

    // A renderer drawing into the window, chosen by ChooseRenderer from what the machine
    // reports (the choice and its reason are logged in one line). Where the accelerated
    // renderer is chosen but cannot start, the software one draws. Null (logged) when
    // neither can. Destroy it before the window.
    static std::unique_ptr<SdlRenderer> CreateForWindow(Window& window, RendererRequest request,
                                                        const AssetLoader& assets,
                                                        ScreenSize logical = kDefaultLogicalSize);
    // A software renderer drawing into memory of the logical size; Present() keeps the
    // picture there. Null (logged) when out of memory. `likeX11Window`: its targets and
    // opaque pictures take XRGB8888 (no alpha), as a window on a 24-bit X display has them.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(const AssetLoader& assets,
                                                        ScreenSize logical = kDefaultLogicalSize,
                                                        bool likeX11Window = false);

    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::string_view Name() const override;
    ScreenSize LogicalSize() const override;

    TextureId CreateTexture(const Image& image, std::string_view name) override;
    bool UpdateTexture(TextureId texture, const Image& image) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void ReleaseTexture(TextureId texture) override;
    TextureSize QueryTexture(TextureId texture) const override;
    bool IsOpaque(TextureId texture) const override;

    void SetTarget(TextureId target) override;
    void Clear(Color color) override;
    void SetClipRect(const Rect* clip) override;
    void DrawQuad(const QuadDraw& quad) override;
    void DrawQuadParts(const QuadDraw& quad, std::span<const Rect> parts) override;
    void DrawText(const TextDraw& text) override;
    void DrawGeometry(TextureId texture, std::span<const Vertex> vertices,
                      std::span<const int> indices, BlendMode blend) override;
    Vec2 MeasureText(std::string_view font, int pixelSize, std::string_view text,
                     int wrapWidth) override;

    TextureId ScreenTarget() override;
    void Present(TextureId image) override;
    bool ReadPixels(TextureId target, Image& out) override;
    bool WritePixels(TextureId target, const Image& image) override;
    bool ReadTargetPixels(TextureId target, Image& out, PixelOrder& order) override;
    bool WriteTargetPixels(TextureId target, const Image& image) override;
    bool CheapReadBack() const override;
    bool SetVSync(bool on) override;

    // Strings held by the text cache (tests, the developer panel).
    std::size_t CachedTextCount() const;

    // Scaled and turned copies held (tests).
    std::size_t TransformedCopyCount() const;

private:
    struct Impl;
    SdlRenderer(std::unique_ptr<Impl> impl, const AssetLoader& assets);
    std::unique_ptr<Impl> impl_;
    TextPainter text_;  // after impl_: its textures are released while the device lives
};

}  // namespace platform
