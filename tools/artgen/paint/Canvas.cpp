/*
 * Paints shapes into a grid of float pixels and moves it to and from PNG files through SDL. Shape
 * drawing goes through Cover, which turns a shape's signed distance into coverage at each pixel
 * centre and hands it to Blend. Pixels are stored with colour already multiplied by alpha, so
 * averaging and blending need no special case for transparency; Pixel and SetPixel convert to and
 * from plain colour at the edges of the class.
 */
#include "paint/Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace artgen {

namespace {

// Distance is negative inside the shape. Coverage runs from 1 at half a pixel inside to 0 at half
// a pixel outside, so an edge through the pixel centre gives 0.5 and a distance of 0.25 gives
// 0.25.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Rounds to the nearest step rather than down: 0.5 becomes 128. Clamping first keeps values
// outside 0 to 1 from wrapping.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Lets the early returns in SavePng and LoadPng release their surfaces.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// Lays c over the pixel. There is no range check, so the caller must keep x and y inside the
// canvas, as Cover and Stamp do. At half coverage an opaque colour over an opaque pixel gives
// alpha 0.5 + 1 * 0.5 = 1, so solid areas stay solid.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    const float a = c.a * coverage;
    if (a <= 0.0f) {
        return;
    }
    Premul& d = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(x)];
    const float keep = 1.0f - a;
    d.r = c.r * a + d.r * keep;
    d.g = c.g * a + d.g * keep;
    d.b = c.b * a + d.b * keep;
    d.a = a + d.a * keep;
}

// Visits the area plus a pixel on each side, so that the soft rim of an edge is not cut off, and
// clamps it to the canvas. An area wholly outside leaves x1 below x0 or y1 below y0, and nothing
// is drawn. The colour function runs only where there is coverage.
template <class CoverageFn, class ColourFn>
void Canvas::Cover(const Bounds& area, CoverageFn coverage, ColourFn colour) {
    const int x0 = std::max(0, static_cast<int>(std::floor(area.min.x - 1.0f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.min.y - 1.0f)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(area.max.x + 1.0f)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(area.max.y + 1.0f)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Samples at the pixel's centre, so a shape edge on a whole coordinate falls between
            // pixels and stays sharp.
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float cov = coverage(p);
            if (cov > 0.0f) {
                Blend(x, y, colour(p), cov);
            }
        }
    }
}

void Canvas::Fill(const Shape& shape, Rgba colour) {
    Cover(
        shape.Area(), [&](Vec2 p) { return Coverage(shape.Distance(p)); },
        [&](Vec2) { return colour; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    Cover(
        shape.Area(), [&](Vec2 p) { return Coverage(shape.Distance(p)); },
        [&](Vec2 p) { return paint(p); });
}

void Canvas::FillSoft(const Shape& shape, Rgba colour, float softness) {
    // Keeps the division below away from zero; at 1 the ramp is as wide as that of a plain Fill.
    softness = std::max(softness, 1.0f);
    Cover(
        shape.Area().Grown(softness),
        [&](Vec2 p) {
            // The ramp is centred on the outline and then eased at both ends. With softness 8,
            // distance -4 gives 1, 0 gives 0.5 and 4 gives 0; distance 2 gives t = 0.25, eased to
            // about 0.16.
            const float t = std::clamp(0.5f - shape.Distance(p) / softness, 0.0f, 1.0f);
            return t * t * (3.0f - 2.0f * t);
        },
        [&](Vec2) { return colour; });
}

// Multiplies the two coverages, so a pixel halfway out of both shapes gets 0.25. Only the overlap
// of their areas is visited, since elsewhere one factor is 0.
void Canvas::FillClipped(const Shape& shape, const Shape& clip, Rgba colour) {
    Cover(
        Bounds::Overlap(shape.Area(), clip.Area()),
        [&](Vec2 p) { return Coverage(shape.Distance(p)) * Coverage(clip.Distance(p)); },
        [&](Vec2) { return colour; });
}

// The other canvas's top left corner lands on at, rounded to whole pixels, so nothing is
// resampled. Parts that fall outside are skipped here because Blend does not check.
void Canvas::Stamp(const Canvas& other, Vec2 at, float opacity) {
    const int ox = static_cast<int>(std::lround(at.x));
    const int oy = static_cast<int>(std::lround(at.y));
    for (int y = 0; y < other.height_; ++y) {
        for (int x = 0; x < other.width_; ++x) {
            const int tx = x + ox;
            const int ty = y + oy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) {
                continue;
            }
            Blend(tx, ty, other.Pixel(x, y), opacity);
        }
    }
}

void Canvas::Multiply(Rgba t) {
    for (Premul& p : pixels_) {
        // The tint's alpha scales the colour channels as well, which keeps them premultiplied.
        p = {p.r * t.r * t.a, p.g * t.g * t.a, p.b * t.b * t.a, p.a * t.a};
    }
}

Canvas Canvas::FlippedX() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.pixels_[static_cast<std::size_t>(y * width_ + x)] =
                pixels_[static_cast<std::size_t>(y * width_ + (width_ - 1 - x))];
        }
    }
    return out;
}

Canvas Canvas::Rotated90() const {
    // Width and height swap. In a picture 3 wide and 2 high, the bottom left pixel (0, 1) goes to
    // index 0 * 2 + (2 - 1 - 1) = 0, the top left.
    Canvas out(height_, width_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Clockwise: the left column becomes the top row.
            out.pixels_[static_cast<std::size_t>(x * out.width_ + (height_ - 1 - y))] =
                pixels_[static_cast<std::size_t>(y * width_ + x)];
        }
    }
    return out;
}

Canvas Canvas::Downscaled(int factor) const {
    if (factor < 2) {
        return *this;
    }
    // The division drops leftover columns and rows: a width of 10 with factor 4 gives 2 and uses
    // the first 8 columns.
    Canvas out(width_ / factor, height_ / factor);
    // Each result is the plain mean of factor * factor pixels. As they are premultiplied, clear
    // pixels lower the alpha without darkening the colour.
    const float n = static_cast<float>(factor * factor);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            Premul sum;
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const Premul& s = pixels_[static_cast<std::size_t>((y * factor + dy) * width_ +
                                                                       (x * factor + dx))];
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
                }
            }
            out.pixels_[static_cast<std::size_t>(y * out.width_ + x)] = {sum.r / n, sum.g / n,
                                                                         sum.b / n, sum.a / n};
        }
    }
    return out;
}

Canvas Canvas::Resized(int width, int height) const {
    Canvas out(width, height);
    const float sx = static_cast<float>(width_) / static_cast<float>(out.width_);
    const float sy = static_cast<float>(height_) / static_cast<float>(out.height_);
    // Repeats the border pixels, since the samples below can reach one pixel past any side.
    auto at = [&](int x, int y) -> const Premul& {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        return pixels_[static_cast<std::size_t>(y * width_ + x)];
    };
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            // Average a small box when shrinking a lot, so thin lines do not vanish.
            const float fx0 = static_cast<float>(x) * sx;
            const float fy0 = static_cast<float>(y) * sy;
            // The larger ratio sets the sample count for both axes. Going from 100 to 40 gives
            // 2.5, so 3 by 3 samples; enlarging gives 1, which is ordinary bilinear filtering.
            const int steps = std::max(1, static_cast<int>(std::ceil(std::max(sx, sy))));
            Premul sum;
            for (int j = 0; j < steps; ++j) {
                for (int i = 0; i < steps; ++i) {
                    // The final 0.5 turns a position into an index, with pixel centres on whole
                    // numbers. Halving a picture gives steps = 2, and for x = 0 the samples fall
                    // at 0 and 1, exactly on the two source pixels.
                    const float fx = fx0 + (static_cast<float>(i) + 0.5f) * sx / steps - 0.5f;
                    const float fy = fy0 + (static_cast<float>(j) + 0.5f) * sy / steps - 0.5f;
                    // Floor, not a bare cast, because fx can be negative: -0.25 must give -1 with
                    // a fraction of 0.75, where a cast would give 0 and a negative weight.
                    const int ix = static_cast<int>(std::floor(fx));
                    const int iy = static_cast<int>(std::floor(fy));
                    const float tx = fx - static_cast<float>(ix);
                    const float ty = fy - static_cast<float>(iy);
                    const Premul& a = at(ix, iy);
                    const Premul& b = at(ix + 1, iy);
                    const Premul& c = at(ix, iy + 1);
                    const Premul& d = at(ix + 1, iy + 1);
                    auto lerp2 = [&](float pa, float pb, float pc, float pd) {
                        return (pa * (1 - tx) + pb * tx) * (1 - ty) +
                               (pc * (1 - tx) + pd * tx) * ty;
                    };
                    sum.r += lerp2(a.r, b.r, c.r, d.r);
                    sum.g += lerp2(a.g, b.g, c.g, d.g);
                    sum.b += lerp2(a.b, b.b, c.b, d.b);
                    sum.a += lerp2(a.a, b.a, c.a, d.a);
                }
            }
            const float n = static_cast<float>(steps * steps);
            out.pixels_[static_cast<std::size_t>(y * out.width_ + x)] = {sum.r / n, sum.g / n,
                                                                         sum.b / n, sum.a / n};
        }
    }
    return out;
}

// Returns plain colour, undoing the premultiplication. Outside the canvas everything reads as
// clear.
Rgba Canvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    const Premul& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
    // Almost no alpha means no usable colour, and dividing by it would blow up rounding noise.
    if (p.a <= 1.0e-6f) {
        return {0, 0, 0, 0};
    }
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Replaces the pixel instead of blending; positions outside are ignored.
void Canvas::SetPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y * width_ + x)] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

bool Canvas::SavePng(const std::string& path, std::string& error) const {
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on either endianness, which
    // the indexing below depends on.
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    auto* row0 = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height_; ++y) {
        // Steps by pitch, as SDL may pad rows beyond width * 4 bytes.
        std::uint8_t* row = row0 + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            Rgba c = Pixel(x, y);
            const std::uint8_t a = ToByte(c.a);
            // Tests the rounded byte, so faint alpha under half a step also counts as clear.
            if (a == 0) {
                c = {0, 0, 0, 0};  // one colour for every clear pixel: smaller, stable files
            }
            row[x * 4 + 0] = ToByte(c.r);
            row[x * 4 + 1] = ToByte(c.g);
            row[x * 4 + 2] = ToByte(c.b);
            row[x * 4 + 3] = a;
        }
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

std::optional<Canvas> Canvas::LoadPng(const std::string& path, std::string& error) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // Brings palette, greyscale and other layouts to the four-byte form that the loop reads.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Canvas out(rgba->w, rgba->h);
    const auto* row0 = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* row = row0 + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // SetPixel premultiplies, so the file's plain colours must be passed as they are.
            out.SetPixel(x, y,
                         {row[x * 4] / 255.0f, row[x * 4 + 1] / 255.0f, row[x * 4 + 2] / 255.0f,
                          row[x * 4 + 3] / 255.0f});
        }
    }
    return out;
}

}  // namespace artgen
