#pragma once
// A renderer that draws nothing, for tests and the headless runner. It keeps its textures'
// sizes (so code that asks for them behaves as on a real device), counts what it was asked
// to draw in the current frame, and measures text with a fixed rule: every code point is
// half the font size wide and a line is the font size high.

#include <cstddef>

#include "platform/render/Renderer.h"
#include "platform/render/SlotTable.h"

namespace platform {

struct NullRendererCounts {
    std::size_t quads = 0;
    std::size_t texts = 0;
    std::size_t triangles = 0;
    std::size_t clears = 0;
};

class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(ScreenSize logical = {}) : logical_(logical) {}

    std::string_view Name() const override { return "null"; }
    ScreenSize LogicalSize() const override { return logical_; }

    TextureId CreateTexture(const Image& image, std::string_view name) override;
    bool UpdateTexture(TextureId texture, const Image& image) override;
    TextureId CreateRenderTarget(int width, int height) override;
    void ReleaseTexture(TextureId texture) override { textures_.Remove(texture); }
    TextureSize QueryTexture(TextureId texture) const override;

    void SetTarget(TextureId target) override;
    void Clear(Color) override { ++current_.clears; }
    void SetClipRect(const Rect*) override {}
    void DrawQuad(const QuadDraw&) override { ++current_.quads; }
    void DrawText(const TextDraw&) override { ++current_.texts; }
    void DrawGeometry(TextureId, std::span<const Vertex>, std::span<const int> indices,
                      BlendMode) override {
        current_.triangles += indices.size() / 3;
    }
    Vec2 MeasureText(std::string_view font, int pixelSize, std::string_view text,
                     int wrapWidth) override;

    void Present(TextureId image) override;
    bool ReadPixels(TextureId target, Image& out) override;
    bool WritePixels(TextureId target, const Image& image) override;
    // Nothing is drawn, so work on the pixels would be wasted: effects take the drawing way.
    bool CheapReadBack() const override { return false; }
    bool SetVSync(bool) override { return false; }

    // What the last presented frame drew, and how many frames were presented.
    const NullRendererCounts& LastFrame() const { return last_; }
    std::size_t FramesPresented() const { return frames_; }
    std::size_t TextureCount() const { return textures_.Count(); }

private:
    struct Texture {
        TextureSize size;
        bool target = false;
    };
    ScreenSize logical_;
    SlotTable<Texture> textures_;
    NullRendererCounts current_;
    NullRendererCounts last_;
    std::size_t frames_ = 0;
};

}  // namespace platform
