#include "platform/render/TextPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextLayout.h"

namespace platform {

TextPainter::TextPainter(Renderer& renderer, const AssetLoader& assets)
    : renderer_(renderer),
      fonts_(assets),
      cache_(kCacheEntries, kCacheBytes, [&renderer](TextureId t) { renderer.ReleaseTexture(t); }) {
}

const CachedText* TextPainter::Raster(std::string_view font, int size, std::string_view text,
                                      int wrap, HorizontalAlign align) {
    const TextKey key{font, size, text, wrap, align};
    if (const CachedText* hit = cache_.Find(key))
        return hit;
    const auto image = fonts_.Rasterize(font, size, text, wrap, align);
    if (!image)
        return nullptr;
    const TextureId id = renderer_.CreateTexture(*image, "text");
    if (id == kNoTexture)
        return nullptr;
    cache_.Insert(key, {id, {image->Width(), image->Height()}});
    return cache_.Find(key);
}

void TextPainter::Draw(const TextDraw& d) {
    if (d.text.empty() || d.color.a <= 0.0f || !(d.scale > 0.0f))
        return;
    // A box without width gives nothing to wrap at.
    const int wrap =
        d.wrap && d.rect.width >= 1.0f ? std::max(1, static_cast<int>(d.rect.width / d.scale)) : 0;
    const CachedText* cached = Raster(d.font, d.pixelSize, d.text, wrap, HorizontalOf(d.anchor));
    if (cached == nullptr)
        return;
    // Nearly unscaled, unturned text goes on whole pixels at its raster size: glyphs stay as
    // sharp as they were rasterised (a world text's scale is rarely exactly 1).
    const bool crisp = std::abs(d.scale - 1.0f) < 1e-3f && d.rotation == 0.0f;
    const float scale = crisp ? 1.0f : d.scale;
    const Vec2 size{cached->size.width * scale, cached->size.height * scale};
    Rect placed = TextLayout::Place(size, d.rect, d.anchor);
    if (crisp) {
        placed.x = std::round(placed.x);
        placed.y = std::round(placed.y);
    }
    QuadDraw q;
    q.texture = cached->texture;
    q.rect = placed;
    q.rotation = d.rotation;
    q.pivot = {d.pivot.x - placed.x, d.pivot.y - placed.y};
    q.color = d.color;
    q.blend = d.blend;
    renderer_.DrawQuad(q);
}

Vec2 TextPainter::Measure(std::string_view font, int pixelSize, std::string_view text,
                          int wrapWidth) {
    if (text.empty())
        return {};
    // Measuring rasterises into the cache: a measured text is about to be drawn anyway.
    const CachedText* cached =
        Raster(font, pixelSize, text, std::max(wrapWidth, 0), HorizontalAlign::Left);
    return cached ? Vec2{static_cast<float>(cached->size.width),
                         static_cast<float>(cached->size.height)}
                  : Vec2{};
}

}  // namespace platform
