/*
 * Stands in for a real renderer and draws nothing: most drawing calls add a short line to one
 * list, so a test can check both what was asked for and in which order. Quads and texts are also
 * kept in lists of their own for their details. Queries give fixed answers, and reading or writing
 * pixels reports failure.
 */
#pragma once
// A renderer that writes down what it is asked to do, for tests of the code that decides
// what to draw. Textures get ids 1, 2, 3... in creation order.

#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace platform::test {

class RecordingRenderer final : public Renderer {
public:
    std::vector<std::string> calls;  // "target 1", "clear", "quad 5", "text Hello", "present 2"
    std::vector<QuadDraw> quads;
    // Owned strings, so they stay valid after the caller's text is gone.
    std::vector<std::string> texts;
    Color lastClear;

    TextureId screenTarget = kNoTexture;  // a window's own picture to draw into, if any

    std::string_view Name() const override { return "recording"; }
    TextureId ScreenTarget() override { return screenTarget; }
    ScreenSize LogicalSize() const override { return {540, 960}; }
    // Leaves no line in `calls`, but takes the next id from the counter that render targets share,
    // so creating a texture shifts the numbers of later targets.
    TextureId CreateTexture(const Image&, std::string_view) override { return ++lastId_; }
    bool UpdateTexture(TextureId, const Image&) override { return true; }
    TextureId CreateRenderTarget(int, int) override {
        // Written before the counter moves, hence the + 1: the line names the id that is returned
        // next.
        calls.push_back("new target " + std::to_string(lastId_ + 1));
        return ++lastId_;
    }
    void ReleaseTexture(TextureId id) override { calls.push_back("release " + std::to_string(id)); }
    TextureSize QueryTexture(TextureId) const override { return {64, 64}; }
    void SetTarget(TextureId t) override { calls.push_back("target " + std::to_string(t)); }
    void Clear(Color c) override {
        lastClear = c;
        calls.push_back("clear");
    }
    // Null means no clipping; the rectangle itself isn't kept.
    void SetClipRect(const Rect* clip) override { calls.push_back(clip ? "clip" : "unclip"); }
    void DrawQuad(const QuadDraw& q) override {
        quads.push_back(q);
        calls.push_back("quad " + std::to_string(q.texture));
    }
    void DrawText(const TextDraw& t) override {
        texts.emplace_back(t.text);
        calls.push_back("text " + std::string(t.text));
    }
    void DrawGeometry(TextureId, std::span<const Vertex>, std::span<const int>,
                      BlendMode) override {
        calls.push_back("geometry");
    }
    Vec2 MeasureText(std::string_view, int, std::string_view, int) override { return {}; }
    void Present(TextureId image) override { calls.push_back("present " + std::to_string(image)); }
    // The image passed in is left as it was.
    bool ReadPixels(TextureId, Image&) override { return false; }
    bool WritePixels(TextureId, const Image&) override { return false; }
    bool CheapReadBack() const override { return false; }
    bool SetVSync(bool) override { return false; }

private:
    TextureId lastId_ = 0;
};

}  // namespace platform::test
