#pragma once
// Draws text on a renderer through its own interface: strings are rasterised with the
// font library (white, coverage in alpha), kept as textures in a string cache, laid out
// by anchor and drawn as tinted quads. A renderer that has textures and quads gets text
// by holding one of these.

#include <string_view>

#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextCache.h"

namespace platform {

class AssetLoader;

class TextPainter {
public:
    static constexpr std::size_t kCacheEntries = 512;
    static constexpr std::size_t kCacheBytes = 32u * 1024u * 1024u;

    // Keeps references to both; the renderer must outlive this (its textures are released
    // through it).
    TextPainter(Renderer& renderer, const AssetLoader& assets);

    void Draw(const TextDraw& text);
    Vec2 Measure(std::string_view font, int pixelSize, std::string_view text, int wrapWidth);
    std::size_t CachedCount() const { return cache_.Count(); }

private:
    const CachedText* Raster(std::string_view font, int size, std::string_view text, int wrap,
                             HorizontalAlign align);

    Renderer& renderer_;
    FontLibrary fonts_;
    TextCache cache_;
};

}  // namespace platform
