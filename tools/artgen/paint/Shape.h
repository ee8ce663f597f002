#pragma once
// A 2D shape given by its signed distance in pixels (negative inside, positive outside) and
// the bounds it can cover. Shapes are cheap values that combine into new shapes; the canvas
// turns the distance into anti-aliased coverage, so every edge is smooth at any size.
// Distances of combined shapes are exact enough for a one-pixel soft edge; Grow and Shell
// on combined shapes follow the combined distance.

#include <functional>
#include <span>
#include <vector>

#include "paint/Bounds.h"
#include "paint/Vec2.h"

namespace artgen {

class Shape {
public:
    using Field = std::function<float(Vec2)>;

    Shape(Field field, Bounds bounds);

    // Signed distance of p from the edge.
    float Distance(Vec2 p) const { return field_(p); }
    // No point outside these bounds is inside the shape.
    const Bounds& Area() const { return bounds_; }

    static Shape Circle(Vec2 centre, float radius);
    static Shape Ellipse(Vec2 centre, Vec2 radii);
    // A rectangle with rounded corners; corner is clamped to the half size.
    static Shape Rect(Vec2 centre, Vec2 half, float corner = 0.0f);
    // A stroke from a to b with round caps.
    static Shape Capsule(Vec2 a, Vec2 b, float radius);
    // A closed polygon (either winding); fewer than 3 points give an empty shape.
    static Shape Polygon(std::span<const Vec2> points);
    static Shape Star(Vec2 centre, float outer, float inner, int points, float rotation = 0.0f);
    // A heart whose bounding width is about 2 x size, point down.
    static Shape Heart(Vec2 centre, float size);
    // Strokes along the polyline points (open), each segment a capsule.
    static Shape Path(std::span<const Vec2> points, float radius);

    Shape operator|(const Shape& o) const;  // union
    Shape operator&(const Shape& o) const;  // intersection
    Shape operator-(const Shape& o) const;  // this minus o
    // Union that rounds the seam over k pixels (organic joints).
    Shape Blend(const Shape& o, float k) const;
    // Outward offset by r pixels (negative shrinks).
    Shape Grow(float r) const;
    // A band of the given thickness centred on the edge.
    Shape Shell(float thickness) const;
    Shape Move(Vec2 offset) const;
    // Turns the shape by angle radians (clockwise on screen) about pivot.
    Shape Rotate(float angle, Vec2 pivot) const;
    // Scales about pivot (uniform, so distances stay exact).
    Shape Scale(float factor, Vec2 pivot) const;
    // Mirrors about the vertical line x = axis.
    Shape MirrorX(float axis) const;

private:
    Field field_;
    Bounds bounds_;
};

}  // namespace artgen
