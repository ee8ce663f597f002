/*
 * Builds signed distance functions as closures and pairs them with a box that has to contain the
 * covered area. Primitives compute a distance from captured parameters; the combining and moving
 * operations capture copies of their operands' functions, so a result does not depend on the
 * lifetime of the shapes it came from. Asking for one distance therefore runs down the whole nest
 * of closures. An operation that changes the distance must adjust the box to match, or the promise
 * made by Area breaks.
 */
#include "paint/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace artgen {

namespace {

// Distance reported by an empty shape. It is finite so that differences such as db - da in Blend
// stay numbers; two infinities would give NaN.
constexpr float kFar = 1.0e6f;

// Boxes the four mapped corners. For turns the result can be roomier than the shape: a 2 x 2 box
// turned 45 degrees becomes about 2.83 wide, and a second such turn makes it 4.
Bounds Corners(const Bounds& b, const std::function<Vec2(Vec2)>& map) {
    const Vec2 pts[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
    Bounds out{map(pts[0]), map(pts[0])};
    for (const Vec2& p : pts) {
        const Vec2 q = map(p);
        out = Bounds::Join(out, Bounds{q, q});
    }
    return out;
}

}  // namespace

Shape::Shape(Field field, Bounds bounds) : field_(std::move(field)), bounds_(bounds) {}

Shape Shape::Circle(Vec2 c, float r) {
    return Shape([c, r](Vec2 p) { return (p - c).Length() - r; }, Bounds::Around(c, {r, r}));
}

Shape Shape::Ellipse(Vec2 c, Vec2 radii) {
    // Quadratic approximation of the ellipse distance: exact on the axes, close elsewhere.
    return Shape(
        [c, radii](Vec2 p) {
            const Vec2 q = p - c;
            const float k0 = (q / radii).Length();
            const float k1 = (q / (radii * radii)).Length();
            // At the centre both lengths vanish and the quotient below would be 0 / 0; the nearest
            // edge is the smaller radius away.
            if (k1 < 1.0e-6f) {
                return -std::min(radii.x, radii.y);
            }
            // k0 is 1 on the edge. With radii (4, 2) and q = (6, 0), k0 is 1.5 and k1 is 0.375,
            // which gives 2.
            return k0 * (k0 - 1.0f) / k1;
        },
        Bounds::Around(c, radii));
}

Shape Shape::Rect(Vec2 c, Vec2 half, float corner) {
    corner = std::clamp(corner, 0.0f, std::min(half.x, half.y));
    return Shape(
        [c, half, corner](Vec2 p) {
            // Measures to a box shrunk by the corner radius, then takes the radius off again. With
            // half (10, 5), corner 2 and an offset of (11, 7), q is (3, 4) and the distance 5 - 2
            // = 3. Inside, the first term is 0 and the larger component of q counts.
            const Vec2 q = Vec2::Abs(p - c) - half + Vec2{corner, corner};
            return Vec2::Max(q, 0.0f).Length() + std::min(std::max(q.x, q.y), 0.0f) - corner;
        },
        Bounds::Around(c, half));
}

Shape Shape::Capsule(Vec2 a, Vec2 b, float r) {
    const Bounds box = Bounds::Join(Bounds{a, a}, Bounds{b, b}).Grown(r);
    return Shape(
        [a, b, r](Vec2 p) {
            const Vec2 pa = p - a;
            const Vec2 ba = b - a;
            const float len2 = Vec2::Dot(ba, ba);
            // Position of the nearest point along the segment, held between its ends to form the
            // round caps. When a equals b the division is skipped and the stroke becomes a circle.
            const float h = len2 > 0.0f ? std::clamp(Vec2::Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            return (pa - ba * h).Length() - r;
        },
        box);
}

Shape Shape::Polygon(std::span<const Vec2> points) {
    if (points.size() < 3) {
        return Shape([](Vec2) { return kFar; }, Bounds{});
    }
    std::vector<Vec2> v(points.begin(), points.end());
    Bounds box{v[0], v[0]};
    for (const Vec2& p : v) {
        box = Bounds::Join(box, Bounds{p, p});
    }
    return Shape(
        [v = std::move(v)](Vec2 p) {
            float d = Vec2::Dot(p - v[0], p - v[0]);
            float s = 1.0f;
            // j trails i and starts at the last point, which closes the outline. Distances stay
            // squared until the single root at the end.
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
                const Vec2 e = v[j] - v[i];
                const Vec2 w = p - v[i];
                const float t = std::clamp(Vec2::Dot(w, e) / Vec2::Dot(e, e), 0.0f, 1.0f);
                const Vec2 b = w - e * t;
                d = std::min(d, Vec2::Dot(b, b));
                const bool c1 = p.y >= v[i].y;
                const bool c2 = p.y < v[j].y;
                const bool c3 = e.x * w.y > e.y * w.x;
                // Flips the sign for an edge crossed by a horizontal ray from p, so an odd number
                // of crossings means inside. Using >= at one end and < at the other counts a
                // shared corner once.
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                    s = -s;
                }
            }
            return s * std::sqrt(d);
        },
        box);
}

Shape Shape::Star(Vec2 c, float outer, float inner, int points, float rotation) {
    std::vector<Vec2> v;
    const int n = std::max(points, 2) * 2;
    for (int i = 0; i < n; ++i) {
        // The quarter turn back puts the first outer point at the top, since y points down. Five
        // points give ten corners, 36 degrees apart.
        const float angle =
            rotation - std::numbers::pi_v<float> / 2.0f +
            static_cast<float>(i) * std::numbers::pi_v<float> * 2.0f / static_cast<float>(n);
        v.push_back(Vec2::Polar(c, (i % 2 == 0) ? outer : inner, angle));
    }
    return Polygon(v);
}

Shape Shape::Heart(Vec2 c, float size) {
    const float r = size * 0.52f;
    // For size 100 the lobes have radius 52 and centres 48 to either side, so they overlap in the
    // middle and reach 100 out.
    const Shape lobes = Circle({c.x - size * 0.48f, c.y - size * 0.25f}, r) |
                        Circle({c.x + size * 0.48f, c.y - size * 0.25f}, r);
    const Vec2 tip{c.x, c.y + size * 0.95f};
    const Vec2 tri[3] = {
        {c.x - size * 0.97f, c.y - size * 0.1f}, {c.x + size * 0.97f, c.y - size * 0.1f}, tip};
    return lobes.Blend(Polygon(tri), size * 0.12f);
}

Shape Shape::Path(std::span<const Vec2> points, float radius) {
    if (points.empty()) {
        return Shape([](Vec2) { return kFar; }, Bounds{});
    }
    Shape out = Circle(points[0], radius);
    for (std::size_t i = 1; i < points.size(); ++i) {
        out = out | Capsule(points[i - 1], points[i], radius);
    }
    return out;
}

Shape Shape::operator|(const Shape& o) const {
    return Shape([a = field_, b = o.field_](Vec2 p) { return std::min(a(p), b(p)); },
                 Bounds::Join(bounds_, o.bounds_));
}

Shape Shape::operator&(const Shape& o) const {
    return Shape([a = field_, b = o.field_](Vec2 p) { return std::max(a(p), b(p)); },
                 Bounds::Overlap(bounds_, o.bounds_));
}

Shape Shape::operator-(const Shape& o) const {
    // Negating b swaps its inside and outside. Removing area cannot extend the shape, so the box
    // of this shape still holds.
    return Shape([a = field_, b = o.field_](Vec2 p) { return std::max(a(p), -b(p)); }, bounds_);
}

Shape Shape::Blend(const Shape& o, float k) const {
    k = std::max(k, 1.0e-3f);
    return Shape(
        [a = field_, b = o.field_, k](Vec2 p) {
            const float da = a(p);
            const float db = b(p);
            const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
            // The last term deepens the seam by at most k / 4, reached where both distances are
            // equal: da = db = 1 with k = 4 gives 0. That is why the box grows by k * 0.25.
            return db + (da - db) * h - k * h * (1.0f - h);
        },
        Bounds::Join(bounds_, o.bounds_).Grown(k * 0.25f));
}

Shape Shape::Grow(float r) const {
    return Shape([a = field_, r](Vec2 p) { return a(p) - r; }, bounds_.Grown(std::max(r, 0.0f)));
}

Shape Shape::Shell(float thickness) const {
    const float half = thickness * 0.5f;
    return Shape([a = field_, half](Vec2 p) { return std::fabs(a(p)) - half; },
                 bounds_.Grown(half));
}

Shape Shape::Move(Vec2 d) const {
    return Shape([a = field_, d](Vec2 p) { return a(p - d); }, bounds_.Moved(d));
}

Shape Shape::Rotate(float angle, Vec2 pivot) const {
    const Bounds box =
        Corners(bounds_, [&](Vec2 p) { return pivot + Vec2::Rotate(p - pivot, angle); });
    // The point is turned back into the original shape's frame, while the box above was turned
    // forwards; Move and Scale pair the same two directions.
    return Shape(
        [a = field_, angle, pivot](Vec2 p) { return a(pivot + Vec2::Rotate(p - pivot, -angle)); },
        box);
}

Shape Shape::Scale(float f, Vec2 pivot) const {
    f = std::max(f, 1.0e-4f);
    const Bounds box = Corners(bounds_, [&](Vec2 p) { return pivot + (p - pivot) * f; });
    return Shape([a = field_, f, pivot](Vec2 p) { return a(pivot + (p - pivot) / f) * f; }, box);
}

Shape Shape::MirrorX(float axis) const {
    const Bounds box = Corners(bounds_, [&](Vec2 p) { return Vec2{2.0f * axis - p.x, p.y}; });
    return Shape([a = field_, axis](Vec2 p) { return a({2.0f * axis - p.x, p.y}); }, box);
}

}  // namespace artgen
