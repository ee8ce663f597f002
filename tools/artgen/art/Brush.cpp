/*
 * Builds each styled part from several fills on one canvas, back to front: the grown outline
 * shape, the flat colour over it, then the rims.
 */
#include "art/Brush.h"

#include "art/Palette.h"

namespace artgen {

Rgba Brush::InkFor(Rgba fill) {
    return Rgba::Mix(fill.Darker(0.6f), palette::kInk, 0.55f).WithAlpha(fill.a);
}

void Brush::Part(const Shape& shape, Rgba colour) {
    Flat(shape, colour);
    if (mask_) {
        return;
    }
    const float rim = outline_ * 1.6f;
    // Subtracting a copy moved up and left leaves a crescent on the lower right; with an outline
    // of 1.2 the copy moves 1.92 px each way.
    canvas_.Fill(shape - shape.Move({-rim, -rim}), colour.Darker(0.14f));
    canvas_.Fill(shape - shape.Move({rim * 0.8f, rim * 0.8f}), colour.Lighter(0.22f));
}

void Brush::Flat(const Shape& shape, Rgba colour) {
    canvas_.Fill(shape.Grow(outline_), mask_ ? Rgba{0, 0, 0, colour.a} : InkFor(colour));
    canvas_.Fill(shape, colour);
}

void Brush::Shadow(const Shape& shape, float offset, float opacity) {
    const Rgba colour = mask_ ? Rgba{0, 0, 0, opacity} : palette::kShadow.WithAlpha(opacity);
    canvas_.FillSoft(shape.Move({offset * 0.6f, offset}), colour, offset * 1.5f + 1.0f);
}

void Brush::Line(Vec2 a, Vec2 b, float width, Rgba colour) {
    canvas_.Fill(Shape::Capsule(a, b, width * 0.5f), colour);
}

}  // namespace artgen
