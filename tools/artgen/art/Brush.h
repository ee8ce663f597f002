#pragma once
// The house style on top of a canvas: parts with a soft dark outline, a flat fill, a shade
// rim on the lower right and a highlight rim on the upper left (light from the top left),
// and soft drop shadows. Sizes are in pixels and scale with `outline`.

#include "paint/Canvas.h"

namespace artgen {

class Brush {
public:
    // `outline` is the outline width in pixels; rims are about 1.6 x as wide.
    Brush(Canvas& canvas, float outline) : canvas_(canvas), outline_(outline) {}

    Canvas& Target() { return canvas_; }
    // Mask mode paints every part flat with a black outline and no rims or shadows' colour,
    // so a picture's recolour mask can be painted by the same code as the picture.
    void SetMaskMode(bool on) { mask_ = on; }
    bool MaskMode() const { return mask_; }
    float OutlineWidth() const { return outline_; }

    // Outline, fill, shade and highlight.
    void Part(const Shape& shape, Rgba colour);
    // Outline and fill only (small details).
    void Flat(const Shape& shape, Rgba colour);
    // Fill without outline.
    void Fill(const Shape& shape, Rgba colour) { canvas_.Fill(shape, colour); }
    // Fill that stays inside `clip` (markings on a body).
    void Marking(const Shape& shape, const Shape& clip, Rgba colour) {
        canvas_.FillClipped(shape, clip, colour);
    }
    // A soft shadow of the shape, moved down and right by `offset` pixels.
    void Shadow(const Shape& shape, float offset, float opacity = 0.28f);
    // A thin line of ink colour (whiskers, seams).
    void Line(Vec2 a, Vec2 b, float width, Rgba colour);

    // The outline colour for a fill: the fill darkened towards the ink.
    static Rgba InkFor(Rgba fill);

private:
    Canvas& canvas_;
    float outline_;
    bool mask_ = false;
};

}  // namespace artgen
