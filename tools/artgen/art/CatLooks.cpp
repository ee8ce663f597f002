/*
 * Holds the tables of coats and eye styles and paints the cat's head from them, seen from above or
 * from the front. Positions are offsets from the centre `c` multiplied by `k`, with y growing
 * downwards, so in the top view the nose lies at smaller y. Later fills cover earlier ones, which
 * fixes the order: ears, head, markings, muzzle, then nose and whiskers. The top view is split
 * into separate calls so that callers can put its layers in different pictures, while the front
 * view is painted in one call.
 */
#include "art/CatLooks.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "art/Palette.h"
#include "common/Rng.h"

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Order matters, because callers pick skins by index: CatPainter paints its eye icons on entry 1,
// grey. The last colour is read only for calico coats; the other skins repeat their marking colour
// there.
const std::array<CatLooks::Skin, 6> kSkins = {{
    {"ginger", Rgba::Hex(0xf5a04e), Rgba::Hex(0xd8722a), Rgba::Hex(0xffe2bd), Rgba::Hex(0xff8fa0),
     CatLooks::Pattern::Tabby, Rgba::Hex(0xd8722a)},
    {"grey", Rgba::Hex(0xa3acb8), Rgba::Hex(0x77818f), Rgba::Hex(0xe4e8ee), Rgba::Hex(0xf28aa0),
     CatLooks::Pattern::Tabby, Rgba::Hex(0x77818f)},
    {"black", Rgba::Hex(0x3f3c4c), Rgba::Hex(0x2c2a36), Rgba::Hex(0x5b5770), Rgba::Hex(0x8a6b7a),
     CatLooks::Pattern::Solid, Rgba::Hex(0x2c2a36)},
    {"white", Rgba::Hex(0xfbf8f3), Rgba::Hex(0xe7e0d8), Rgba::Hex(0xffffff), Rgba::Hex(0xffa0b4),
     CatLooks::Pattern::Solid, Rgba::Hex(0xe7e0d8)},
    {"calico", Rgba::Hex(0xfbf6ee), Rgba::Hex(0xf0953f), Rgba::Hex(0xffffff), Rgba::Hex(0xff9fb0),
     CatLooks::Pattern::Calico, Rgba::Hex(0x4d3d3a)},
    {"siamese", Rgba::Hex(0xf2e4cc), Rgba::Hex(0x6e5040), Rgba::Hex(0xfff6e6), Rgba::Hex(0x7a5a50),
     CatLooks::Pattern::Points, Rgba::Hex(0x6e5040)},
}};

// Entry 0, green, is the one CatPainter uses for portraits and skin icons.
const std::array<CatLooks::EyeStyle, 5> kEyes = {{
    {"green", Rgba::Hex(0x7fd35a), false},
    {"blue", Rgba::Hex(0x5ab4ff), false},
    {"amber", Rgba::Hex(0xffb938), false},
    {"violet", Rgba::Hex(0xb48cff), false},
    {"hearts", Rgba::Hex(0xff6f91), true},
}};

}  // namespace

const std::array<CatLooks::Skin, 6>& CatLooks::Skins() {
    return kSkins;
}

const std::array<CatLooks::EyeStyle, 5>& CatLooks::EyeStyles() {
    return kEyes;
}

// Stripes or patches clipped to `area`, placed in a frame centred on `c` with size `s`.
void CatLooks::Markings(Brush& b, const Skin& skin, const Shape& area, Vec2 c, float s, int salt) {
    switch (skin.pattern) {
        case Pattern::Tabby:
            // Five slanted bars, 0.36 s apart and centred on `c`: with s = 14 they lie 5.04 px
            // apart, from 10.08 px above the centre to 10.08 px below. Each runs the full 2 s in
            // width and relies on the clip to end at the body's edge.
            for (int i = -2; i <= 2; ++i) {
                const float y = c.y + static_cast<float>(i) * s * 0.36f;
                b.Marking(
                    Shape::Capsule({c.x - s, y + s * 0.1f}, {c.x + s, y - s * 0.1f}, s * 0.07f),
                    area, skin.marking);
            }
            break;
        case Pattern::Calico: {
            // Seeding from the salt alone gives the same patches on every call, so a calico coat
            // doesn't flicker from frame to frame. Another salt gives another layout, as the
            // running and sitting bodies use.
            Rng rng(15 + static_cast<std::uint64_t>(salt));
            for (int i = 0; i < 4; ++i) {
                // The random draws here and below sit in brace lists, which C++ evaluates left to
                // right. As plain function arguments their order would be unspecified, and the
                // patches could differ between compilers.
                const Vec2 at{c.x + rng.Uniform(-0.8f, 0.8f) * s, c.y + rng.Uniform(-1.f, 1.f) * s};
                const Rgba col = (i % 2 == 0) ? skin.marking : skin.patch;
                b.Marking(Shape::Ellipse(
                              at, {s * rng.Uniform(0.35f, 0.55f), s * rng.Uniform(0.3f, 0.5f)}),
                          area, col);
            }
            break;
        }
        // Nothing is painted for these; the dark parts of a Points coat are coloured by the code
        // that paints ears, tail, paws and haunches.
        case Pattern::Tuxedo:
        case Pattern::Solid:
        case Pattern::Points:
            break;
    }
}

Shape CatLooks::HeadShape(Vec2 c, float k) {
    return Shape::Ellipse(c, {11.5f * k, 10.5f * k});
}

// The ears go first so that the head covers their bases, which lie 8.5 k from the centre, inside
// the head's smaller radius of 10.5 k. With `earsBack` at 0 each ear leans 0.62 rad from straight
// up and its tip is 17.5 k out. At 1 it leans 0.97 rad and the tip is 13.5 k out, so the ears look
// lower and shorter.
void CatLooks::Head(Brush& b, const Skin& skin, Vec2 c, float k, float earsBack) {
    const float lift = 0.35f * earsBack;
    for (int side = -1; side <= 1; side += 2) {
        const float mid = -kPi / 2.0f + side * (0.62f + lift);
        const Vec2 base1 = Vec2::Polar(c, 8.5f * k, mid - 0.42f);
        const Vec2 base2 = Vec2::Polar(c, 8.5f * k, mid + 0.42f);
        const Vec2 tip = Vec2::Polar(c, (17.5f - 4.0f * earsBack) * k, mid);
        const Vec2 ear[3] = {base1, tip, base2};
        const Rgba earCol = skin.pattern == Pattern::Points ? skin.marking : skin.coat;
        b.Flat(Shape::Polygon(ear).Grow(0.8f * k), earCol);
        // The inner ear starts at 9.5 k, also under the head, so its lower edge never shows.
        const Vec2 inner[3] = {Vec2::Polar(c, 9.5f * k, mid - 0.25f),
                               Vec2::Polar(c, (15.0f - 3.5f * earsBack) * k, mid),
                               Vec2::Polar(c, 9.5f * k, mid + 0.25f)};
        b.Fill(Shape::Polygon(inner), skin.nose.Lighter(0.25f));
    }
    const Shape head = HeadShape(c, k);
    b.Part(head, skin.coat);
    switch (skin.pattern) {
        case Pattern::Tabby:
            for (int i = -1; i <= 1; ++i) {
                const float x = c.x + static_cast<float>(i) * 3.2f * k;
                // The stripes run down the back of the head. Their lower ends move a tenth of the
                // way towards the middle: at k = 1 an outer stripe goes from 3.2 px off centre to
                // 2.88.
                b.Marking(Shape::Capsule({x, c.y + 2.0f * k},
                                         {x * 0.9f + c.x * 0.1f, c.y + 8.0f * k}, 0.9f * k),
                          head, skin.marking);
            }
            break;
        case Pattern::Calico:
            // Fixed patches rather than random ones, so each head frame carries the same face.
            b.Marking(Shape::Circle({c.x - 7.0f * k, c.y + 3.0f * k}, 6.0f * k), head,
                      skin.marking);
            b.Marking(Shape::Circle({c.x + 8.0f * k, c.y + 6.0f * k}, 5.0f * k), head, skin.patch);
            break;
        case Pattern::Points:
            b.Marking(Shape::Ellipse({c.x, c.y - 6.0f * k}, {6.0f * k, 5.0f * k}), head,
                      skin.marking.Lighter(0.15f));
            break;
        case Pattern::Solid:
        case Pattern::Tuxedo:
            break;
    }
}

void CatLooks::Face(Brush& b, const Skin& skin, Vec2 c, float k) {
    const Rgba muzzle = skin.pattern == Pattern::Points ? skin.marking.Lighter(0.3f) : skin.light;
    // The two ellipses overlap, with centres 4.8 k apart and radii of 2.8 k, so they are joined
    // and filled as one shape.
    b.Fill(Shape::Ellipse({c.x - 2.4f * k, c.y - 6.2f * k}, {2.8f * k, 2.2f * k}) |
               Shape::Ellipse({c.x + 2.4f * k, c.y - 6.2f * k}, {2.8f * k, 2.2f * k}),
           muzzle);
    const Vec2 nose[3] = {
        {c.x - 1.6f * k, c.y - 8.6f * k}, {c.x + 1.6f * k, c.y - 8.6f * k}, {c.x, c.y - 6.9f * k}};
    b.Flat(Shape::Polygon(nose), skin.nose);
    // On a dark solid coat a whisker in the coat's ink colour would vanish, so it turns pale.
    const Rgba whisker = skin.pattern == Pattern::Solid && skin.coat.Luma() < 0.4f
                             ? Rgba::Hex(0xd9d4e6, 0.9f)
                             : Brush::InkFor(skin.coat).WithAlpha(0.75f);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 2; ++i) {
            // Both whiskers lean forward as they go out: the first from 6.8 k to 9.5 k ahead of
            // the centre, the second only from 5.4 k to 6.1 k.
            const Vec2 from{c.x + side * 3.5f * k, c.y - (6.8f - i * 1.4f) * k};
            const Vec2 to{c.x + side * 15.5f * k, c.y - (9.5f - i * 3.4f) * k};
            b.Line(from, to, 0.7f * k, whisker);
        }
    }
}

void CatLooks::Eyes(Brush& b, const EyeStyle& e, Vec2 c, float k) {
    for (int side = -1; side <= 1; side += 2) {
        // The knocked and closed eyes use the same two centres, so any of the three can replace
        // another on the same head.
        const Vec2 at{c.x + side * 4.6f * k, c.y - 2.2f * k};
        if (e.heart) {
            b.Flat(Shape::Heart(at, 2.4f * k), e.iris);
            b.Fill(Shape::Circle({at.x - 0.9f * k, at.y - 0.9f * k}, 0.7f * k), palette::kWhite);
            continue;
        }
        const Shape eye = Shape::Ellipse(at, {3.0f * k, 3.3f * k});
        b.Flat(eye, e.iris);
        b.Fill(Shape::Ellipse(at, {0.9f * k, 2.5f * k}), palette::kInk);
        // The glint is on the upper left of both eyes, not mirrored, because the light comes from
        // the top left.
        b.Fill(Shape::Circle({at.x - 1.1f * k, at.y - 1.3f * k}, 0.9f * k), palette::kWhite);
    }
}

void CatLooks::KnockedEyes(Brush& b, Vec2 c, float k) {
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 at{c.x + side * 4.6f * k, c.y - 2.2f * k};
        const float r = 2.6f * k;
        b.Line({at.x - r, at.y - r}, {at.x + r, at.y + r}, 1.4f * k, palette::kInk);
        b.Line({at.x - r, at.y + r}, {at.x + r, at.y - r}, 1.4f * k, palette::kInk);
    }
}

// No eye style is passed in, so the half-open eyes are the same green for every cat. Any `open` up
// to 0.5 gives a plain line.
void CatLooks::ClosedEyes(Brush& b, Vec2 c, float k, float open) {
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 at{c.x + side * 4.6f * k, c.y - 2.2f * k};
        if (open > 0.5f) {
            b.Flat(Shape::Ellipse(at, {2.6f * k, 1.4f * k}), Rgba::Hex(0x9bd36a));
            b.Fill(Shape::Ellipse(at, {0.7f * k, 1.3f * k}), palette::kInk);
        } else {
            b.Line({at.x - 2.4f * k, at.y}, {at.x + 2.4f * k, at.y + 0.4f * k}, 1.1f * k,
                   palette::kInk);
        }
    }
}

void CatLooks::Front(Canvas& canvas, const Skin& skin, const EyeStyle& eyes, Vec2 c, float k) {
    // The outline grows with the picture but stays at least 1 px: k = 3 gives 3.45, while k = 0.5
    // would give 0.575 and is raised to 1.
    Brush b(canvas, std::max(1.0f, 1.15f * k));
    const Rgba earCol = skin.pattern == Pattern::Points ? skin.marking : skin.coat;
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 ear[3] = {{c.x + side * 3.0f * k, c.y - 8.5f * k},
                             {c.x + side * 10.5f * k, c.y - 15.5f * k},
                             {c.x + side * 11.0f * k, c.y - 3.0f * k}};
        b.Flat(Shape::Polygon(ear).Grow(0.9f * k), earCol);
        const Vec2 inner[3] = {{c.x + side * 5.0f * k, c.y - 8.0f * k},
                               {c.x + side * 9.8f * k, c.y - 12.8f * k},
                               {c.x + side * 9.8f * k, c.y - 5.0f * k}};
        b.Fill(Shape::Polygon(inner), skin.nose.Lighter(0.25f));
    }
    // Slightly flatter than HeadShape, with a height radius of 10 k instead of 10.5 k. The same
    // shape clips the markings below.
    const Shape head = Shape::Ellipse(c, {11.5f * k, 10.0f * k});
    b.Part(head, skin.coat);
    switch (skin.pattern) {
        case Pattern::Tabby:
            for (int i = -1; i <= 1; ++i) {
                const float x = c.x + static_cast<float>(i) * 2.6f * k;
                b.Marking(Shape::Capsule({x, c.y - 10.0f * k}, {x, c.y - 5.5f * k}, 0.8f * k), head,
                          skin.marking);
            }
            for (int side = -1; side <= 1; side += 2) {
                // Cheek stripes start at 12 k, just outside the head's half width of 11.5 k, so
                // the clip ends them exactly at its edge.
                b.Marking(Shape::Capsule({c.x + side * 12.0f * k, c.y + 0.5f * k},
                                         {c.x + side * 8.5f * k, c.y + 1.5f * k}, 0.7f * k),
                          head, skin.marking);
            }
            break;
        case Pattern::Calico:
            b.Marking(Shape::Circle({c.x - 7.0f * k, c.y - 6.0f * k}, 5.5f * k), head,
                      skin.marking);
            b.Marking(Shape::Circle({c.x + 8.0f * k, c.y - 5.0f * k}, 4.5f * k), head, skin.patch);
            break;
        case Pattern::Points:
            // Seen from the front the muzzle is below the centre, so the dark mask sits at +3 k
            // instead of the -6 k used from above.
            b.Marking(Shape::Ellipse({c.x, c.y + 3.0f * k}, {6.5f * k, 6.0f * k}), head,
                      skin.marking.Lighter(0.15f));
            break;
        case Pattern::Solid:
        case Pattern::Tuxedo:
            break;
    }
    const Rgba muzzle = skin.pattern == Pattern::Points ? skin.marking.Lighter(0.3f) : skin.light;
    b.Fill(Shape::Ellipse({c.x - 2.3f * k, c.y + 4.6f * k}, {2.8f * k, 2.2f * k}) |
               Shape::Ellipse({c.x + 2.3f * k, c.y + 4.6f * k}, {2.8f * k, 2.2f * k}),
           muzzle);
    // Eyes applies its own offsets, scaled by 0.9 here, so the eyes end up 4.14 k to each side and
    // 0.78 k above the head's centre.
    Eyes(b, eyes, {c.x, c.y + 1.2f * k}, k * 0.9f);
    const Vec2 nose[3] = {
        {c.x - 1.5f * k, c.y + 2.6f * k}, {c.x + 1.5f * k, c.y + 2.6f * k}, {c.x, c.y + 4.0f * k}};
    b.Flat(Shape::Polygon(nose), skin.nose);
    const Rgba line = Brush::InkFor(skin.coat).WithAlpha(0.85f);
    // A small "w" of a mouth under the nose.
    for (int side = -1; side <= 1; side += 2) {
        // Both halves start with the same short stem under the nose, then curl out to their own
        // side.
        const Vec2 mouth[4] = {{c.x, c.y + 3.9f * k},
                               {c.x, c.y + 4.9f * k},
                               {c.x + side * 1.3f * k, c.y + 5.7f * k},
                               {c.x + side * 2.7f * k, c.y + 5.0f * k}};
        b.Fill(Shape::Path(mouth, 0.32f * k), line);
    }
    const Rgba whisker = skin.coat.Luma() < 0.4f ? Rgba::Hex(0xd9d4e6, 0.9f) : line;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 2; ++i) {
            // The whiskers fan out: the upper one rises 1.2 k towards its tip and the lower one
            // drops 0.5 k.
            b.Line({c.x + side * 4.5f * k, c.y + (4.2f + i * 1.3f) * k},
                   {c.x + side * 15.0f * k, c.y + (3.0f + i * 3.0f) * k}, 0.55f * k, whisker);
        }
    }
}

}  // namespace artgen
