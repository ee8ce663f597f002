#pragma once
// A picture being painted: width x height pixels of premultiplied colour. Shapes are painted
// over what is there (source over) with anti-aliased edges; pixel (0, 0) is the top-left
// corner and pixel centres lie at half-integer positions.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "paint/Rgba.h"
#include "paint/Shape.h"

namespace artgen {

class Canvas {
public:
    // A colour per point, for gradients and patterns.
    using Paint = std::function<Rgba(Vec2)>;

    // A transparent picture; sizes below 1 are raised to 1.
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Centre() const { return {width_ * 0.5f, height_ * 0.5f}; }

    // Paints the shape in one colour. Edges are one pixel wide and anti-aliased.
    void Fill(const Shape& shape, Rgba colour);
    void Fill(const Shape& shape, const Paint& paint);
    // Paints with an edge that fades over `softness` pixels (shadows, glows).
    void FillSoft(const Shape& shape, Rgba colour, float softness);
    // Paints only where `clip` covers (coverage multiplied).
    void FillClipped(const Shape& shape, const Shape& clip, Rgba colour);
    // Composites another picture with its top-left corner at `at`, with extra opacity.
    void Stamp(const Canvas& other, Vec2 at, float opacity = 1.0f);
    // Multiplies every pixel's colour by `tint` (alpha included).
    void Multiply(Rgba tint);
    // The whole picture mirrored left to right.
    Canvas FlippedX() const;
    // The picture turned a quarter clockwise (width and height swap); lossless.
    Canvas Rotated90() const;
    // A picture `factor` times smaller (box filter); factor below 2 returns a copy.
    Canvas Downscaled(int factor) const;
    // Resized to the given size with bilinear filtering of premultiplied colour.
    Canvas Resized(int width, int height) const;

    // Straight-alpha colour of a pixel; outside the picture: transparent.
    Rgba Pixel(int x, int y) const;
    // Sets a pixel (straight alpha); outside the picture: nothing.
    void SetPixel(int x, int y, Rgba colour);

    // Writes an 8-bit RGBA PNG. Returns false (and says why in `error`) when it cannot.
    bool SavePng(const std::string& path, std::string& error) const;
    // Reads a PNG (any layout SDL_image reads) or nothing, with the reason in `error`.
    static std::optional<Canvas> LoadPng(const std::string& path, std::string& error);

private:
    struct Premul {
        float r = 0, g = 0, b = 0, a = 0;
    };
    void Blend(int x, int y, Rgba colour, float coverage);
    template <class Coverage, class Colour>
    void Cover(const Bounds& area, Coverage coverage, Colour colour);

    int width_;
    int height_;
    std::vector<Premul> pixels_;
};

}  // namespace artgen
