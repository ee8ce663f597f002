#include "scene/showcase/ShowcaseAtlas.h"

#include <algorithm>
#include <cmath>

namespace game::showcase {
namespace {

using platform::Image;
using platform::Rgba8;

// Blends a colour over a pixel with a coverage of 0..1 (shapes get soft, even edges).
void Cover(Image& image, int x, int y, Rgba8 colour, float coverage) {
    coverage = std::clamp(coverage, 0.0f, 1.0f);
    if (coverage <= 0.0f)
        return;
    const Rgba8 under = image.At(x, y);
    const float a = colour.a / 255.0f * coverage;
    const float keep = 1.0f - a;
    const float outA = a + under.a / 255.0f * keep;
    const auto mix = [&](std::uint8_t src, std::uint8_t dst) {
        if (outA <= 0.0f)
            return std::uint8_t{0};
        const float v = (src * a + dst * (under.a / 255.0f) * keep) / outA;
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    };
    image.Set(x, y,
              {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
               static_cast<std::uint8_t>(std::lround(outA * 255.0f))});
}

// Covers every pixel of a cell by distance(x, y), a signed distance to the shape's edge in
// pixels (negative inside).
template <class Distance>
void Shape(Image& image, platform::PixelRect cell, Rgba8 colour, Distance distance) {
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            Cover(image, cell.x + x, cell.y + y, colour, 0.5f - d);
        }
    }
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           r;
}

// Signed distance (approximate outside the corners) to a convex polygon whose corners go
// clockwise on the screen.
template <std::size_t N>
float Convex(float x, float y, const float (&px)[N], const float (&py)[N]) {
    float d = -1e9f;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t j = (i + 1) % N;
        const float ex = px[j] - px[i], ey = py[j] - py[i];
        const float len = std::hypot(ex, ey);
        const float nx = ey / len, ny = -ex / len;
        d = std::max(d, (x - px[i]) * nx + (y - py[i]) * ny);
    }
    return d;
}

// Copies a cell's edge pixels into its gutter, so tiles laid side by side show no seam
// where smooth scaling reads past their edge.
void Extrude(Image& image, platform::PixelRect cell, int gutter) {
    for (int y = -gutter; y < cell.height + gutter; ++y) {
        for (int x = -gutter; x < cell.width + gutter; ++x) {
            const int sx = std::clamp(x, 0, cell.width - 1), sy = std::clamp(y, 0, cell.height - 1);
            if (sx != x || sy != y)
                image.Set(cell.x + x, cell.y + y, image.At(cell.x + sx, cell.y + sy));
        }
    }
}

}  // namespace

platform::PixelRect ShowcaseAtlas::Region(AtlasPicture picture) {
    const int i = static_cast<int>(picture);
    return {(i % kColumns) * kStride + kGutter, (i / kColumns) * kStride + kGutter, kCell, kCell};
}

Image ShowcaseAtlas::Draw() {
    const int rows = (static_cast<int>(AtlasPicture::Count) + kColumns - 1) / kColumns;
    Image atlas(kColumns * kStride, rows * kStride);
    const Rgba8 white{255, 255, 255, 255};
    const Rgba8 shade{200, 200, 210, 255};

    const auto card = Region(AtlasPicture::Card);
    Shape(atlas, card, shade,
          [](float x, float y) { return RoundedBox(x, y, 32, 32, 30, 30, 10); });
    Shape(atlas, card, white, [](float x, float y) { return RoundedBox(x, y, 32, 32, 26, 26, 7); });

    Shape(atlas, Region(AtlasPicture::Disc), white,
          [](float x, float y) { return Circle(x, y, 32, 32, 29); });

    // An arrow pointing up with a dot on its left: turns and mirrors both show.
    const auto arrow = Region(AtlasPicture::Arrow);
    Shape(atlas, arrow, white, [](float x, float y) {
        // Not convex: a head triangle joined with a shaft.
        const float tx[] = {32, 58, 6}, ty[] = {4, 30, 30};
        return std::min(Convex(x, y, tx, ty), RoundedBox(x, y, 32, 45, 10, 15, 2));
    });
    Shape(atlas, arrow, Rgba8{40, 40, 60, 255},
          [](float x, float y) { return Circle(x, y, 14, 50, 6); });

    const auto paw = Region(AtlasPicture::Paw);
    Shape(atlas, paw, white, [](float x, float y) {
        float d = RoundedBox(x, y, 32, 42, 14, 11, 10);
        d = std::min(d, Circle(x, y, 14, 24, 7));
        d = std::min(d, Circle(x, y, 25, 15, 7));
        d = std::min(d, Circle(x, y, 39, 15, 7));
        d = std::min(d, Circle(x, y, 50, 24, 7));
        return d;
    });

    // A floor board tile: two tones and a seam.
    const auto floor = Region(AtlasPicture::Floor);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const bool light = ((x / 32) + (y / 16)) % 2 == 0;
            const bool seam = y % 16 == 0 || (x % 32 == 0 && (y / 16) % 2 == 0);
            Rgba8 p = light ? Rgba8{222, 190, 150, 255} : Rgba8{205, 170, 128, 255};
            if (seam)
                p = {160, 120, 85, 255};
            atlas.Set(floor.x + x, floor.y + y, p);
        }
    }

    const auto head = Region(AtlasPicture::CatHead);
    Shape(atlas, head, white, [](float x, float y) {
        const float lx[] = {8, 26, 10}, ly[] = {6, 22, 30};
        const float rx[] = {56, 54, 38}, ry[] = {6, 30, 22};
        float d = Circle(x, y, 32, 38, 22);
        d = std::min(d, Convex(x, y, lx, ly));
        d = std::min(d, Convex(x, y, rx, ry));
        return d;
    });
    const Rgba8 eye{40, 40, 60, 255};
    Shape(atlas, head, eye, [](float x, float y) { return Circle(x, y, 24, 36, 3.5f); });
    Shape(atlas, head, eye, [](float x, float y) { return Circle(x, y, 40, 36, 3.5f); });
    Shape(atlas, head, Rgba8{230, 120, 140, 255},
          [](float x, float y) { return Circle(x, y, 32, 44, 3); });
    for (int i = 0; i < static_cast<int>(AtlasPicture::Count); ++i)
        Extrude(atlas, Region(static_cast<AtlasPicture>(i)), kGutter);
    return atlas;
}

}  // namespace game::showcase
