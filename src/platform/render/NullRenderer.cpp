/*
 * Answers renderer calls from bookkeeping alone: a slot table holds each texture's size and
 * whether it is a render target. Updates, target changes, pixel writes and read-backs are checked
 * against that record and mismatches are logged, so a wrong call shows up without a graphics
 * device. Draw calls raise the current frame's counters, which Present moves to the last frame's.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

TextureId NullRenderer::CreateTexture(const Image& image, std::string_view name) {
    if (image.Empty()) {
        Log::Error("Renderer: texture \"" + std::string(name) + "\" has an empty picture");
        return kNoTexture;
    }
    // Just the size is kept, not the pixels; false marks a plain texture, which SetTarget,
    // ReadPixels and WritePixels report as an error.
    return textures_.Add({{image.Width(), image.Height()}, false});
}

bool NullRenderer::UpdateTexture(TextureId texture, const Image& image) {
    const Texture* t = textures_.Get(texture);
    // Render targets are refused here; WritePixels makes the opposite check and takes nothing
    // else.
    if (t == nullptr || t->target || t->size != TextureSize{image.Width(), image.Height()}) {
        Log::Error("Renderer: cannot update texture " + std::to_string(texture));
        return false;
    }
    return true;
}

TextureId NullRenderer::CreateRenderTarget(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Renderer: render target of size " + std::to_string(width) + " x " +
                   std::to_string(height) + " refused");
        return kNoTexture;
    }
    return textures_.Add({{width, height}, true});
}

TextureSize NullRenderer::QueryTexture(TextureId texture) const {
    const Texture* t = textures_.Get(texture);
    // An unknown id gives a default size and is not logged.
    return t ? t->size : TextureSize{};
}

// Checks the id and remembers nothing: draws are counted alike whichever target is set.
void NullRenderer::SetTarget(TextureId target) {
    const Texture* t = textures_.Get(target);
    if (t == nullptr || !t->target)
        Log::Error("Renderer: texture " + std::to_string(target) + " is not a render target");
}

Vec2 NullRenderer::MeasureText(std::string_view, int pixelSize, std::string_view text,
                               int wrapWidth) {
    if (text.empty() || pixelSize <= 0)
        return {};
    // Count code points per line (UTF-8 continuation bytes do not start one).
    float widest = 0.0f, lineWidth = 0.0f;
    int lines = 1;
    // With size 20 each code point is 10 wide. "abcd" wrapped at 25 breaks before "c", since 20 +
    // 10 exceeds 25, and measures 20 x 40.
    const float advance = static_cast<float>(pixelSize) * 0.5f;
    for (unsigned char c : text) {
        if (c == '\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0.0f;
            // A newline at the very end still opens a line, so "a\n" is two lines high.
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            // Wrapping may break between any two code points, not just at spaces. The lineWidth >
            // 0 condition lets a code point wider than the wrap width stay on its line, where it
            // would otherwise leave an empty line before it.
            if (wrapWidth > 0 && lineWidth + advance > static_cast<float>(wrapWidth) &&
                lineWidth > 0.0f) {
                widest = std::max(widest, lineWidth);
                lineWidth = 0.0f;
                ++lines;
            }
            lineWidth += advance;
        }
    }
    // The last line has no break after it, so its width is taken in here.
    widest = std::max(widest, lineWidth);
    return {widest, static_cast<float>(lines * pixelSize)};
}

void NullRenderer::Present(TextureId) {
    // Whatever is counted between two calls of Present belongs to the later one's frame.
    last_ = current_;
    current_ = {};
    ++frames_;
}

bool NullRenderer::WritePixels(TextureId target, const Image& image) {
    const Texture* t = textures_.Get(target);
    if (t == nullptr || !t->target || t->size != TextureSize{image.Width(), image.Height()}) {
        Log::Error("Renderer: cannot write pixels into texture " + std::to_string(target));
        return false;
    }
    // The pixels are dropped, so a later ReadPixels still gives transparent black.
    return true;
}

bool NullRenderer::ReadPixels(TextureId target, Image& out) {
    const Texture* t = textures_.Get(target);
    if (t == nullptr || !t->target) {
        Log::Error("Renderer: cannot read back texture " + std::to_string(target));
        return false;
    }
    // Nothing was drawn: the picture is transparent black.
    if (out.Width() != t->size.width || out.Height() != t->size.height)
        out = Image(t->size.width, t->size.height);
    // An `out` of the right size is reused without a new allocation and may hold an older picture,
    // so it is cleared each time.
    std::fill(out.MutableBytes().begin(), out.MutableBytes().end(), std::uint8_t{0});
    return true;
}

}  // namespace platform
