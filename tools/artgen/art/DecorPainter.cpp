/*
 * Draws the rugs, wall pictures, clock, plants, lamps and fog of the rooms, each on its own
 * canvas, and hands them to the sink under the group "Rooms". DecorPainter::Paint passes straight
 * on to PaintDressing, which builds the sprite names and calls one painter function per object.
 * Those functions share no state: each returns a finished Canvas, and an index or style argument
 * picks the variant. Within a canvas the order of calls is the layering, so whatever is filled
 * later covers what came before.
 */
#include "art/DecorPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "art/Brush.h"
#include "art/Palette.h"
#include "common/Rng.h"

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Pixel width of one room column. The rug's canvas and borders scale with it, but the patterns
// inside use fixed pixel sizes, so a new value means refitting them.
constexpr int kCell = 108;

// Turns a top-left corner and a full size into the centre and half size that Shape::Rect takes.
// Box(10, 9, 44, 32) becomes centre (32, 25) with half size (22, 16).
Shape Box(float x, float y, float w, float h, float corner = 0.0f) {
    return Shape::Rect({x + w * 0.5f, y + h * 0.5f}, {w * 0.5f, h * 0.5f}, corner);
}

// Paints a 324 x 432 rug: style 0 has nested diamonds, 1 has stripes, and any other value gets the
// round medallion with a star.
Canvas Carpet(Rgba main, Rgba trim, int style) {
    const int w = 3 * kCell;
    const int h = 4 * kCell;
    Canvas c(w, h);
    Brush b(c, 2.0f);
    const Shape rug = Box(10, 10, w - 20.0f, h - 20.0f, 10.0f);
    b.Shadow(rug, 4.0f, 0.25f);
    b.Flat(rug, main);
    c.Fill(Box(24, 24, w - 48.0f, h - 48.0f, 6.0f).Shell(5.0f), trim);
    c.Fill(Box(36, 36, w - 72.0f, h - 72.0f, 4.0f).Shell(2.0f), trim.WithAlpha(0.7f));
    const Vec2 mid{w * 0.5f, h * 0.5f};
    if (style == 0) {
        // The diamonds shrink from half size 80 x 120 to 36 x 60, and are drawn as shells so that
        // the inner ones stay visible. The middle one takes the trim colour, the other two a
        // lighter main colour.
        for (int i = 0; i < 3; ++i) {
            const Vec2 d[4] = {{mid.x, mid.y - 120.0f + i * 30.0f},
                               {mid.x + 80.0f - i * 22.0f, mid.y},
                               {mid.x, mid.y + 120.0f - i * 30.0f},
                               {mid.x - 80.0f + i * 22.0f, mid.y}};
            c.Fill(Shape::Polygon(d).Shell(5.0f), (i % 2 ? trim : main.Lighter(0.3f)));
        }
    } else if (style == 1) {
        for (int i = 0; i < 5; ++i) {
            c.Fill(Box(56.0f, 70.0f + i * 62.0f, w - 112.0f, 22.0f, 11.0f), trim.WithAlpha(0.75f));
        }
    } else {
        c.Fill(Shape::Circle(mid, 80.0f).Shell(8.0f), trim);
        c.Fill(Shape::Star(mid, 56.0f, 24.0f, 8), main.Lighter(0.28f));
        c.Fill(Shape::Circle(mid, 14.0f), trim);
    }
    // Fringes on the short ends.
    for (int i = 0; i < 14; ++i) {
        // Dividing by 13, one less than the number of tassels, puts the first at x = 22 and the
        // last at x = 302, equally far from both sides. They end at the rug's edges, y = 10 and y
        // = 422.
        const float x = 22.0f + i * (w - 44.0f) / 13.0f;
        c.Fill(Shape::Capsule({x, 3.0f}, {x, 10.0f}, 1.3f), trim.Lighter(0.2f));
        c.Fill(Shape::Capsule({x, h - 10.0f}, {x, h - 3.0f}, 1.3f), trim.Lighter(0.2f));
    }
    return c;
}

// Paints framed picture n, which must not be negative because it indexes the colour tables through
// a remainder. The scenes are chosen by the exact value, so 5 and anything above it show the boat.
Canvas Picture(int n) {
    Canvas c(64, 52);
    Brush b(c, 1.5f);
    const Shape frame = Box(4, 3, 56, 44, 3.0f);
    b.Shadow(frame, 2.0f, 0.3f);
    // Three frame colours serve six pictures, so pictures 0 and 3 share one, as do 1 and 4, and 2
    // and 5.
    const Rgba frameCol =
        std::array<Rgba, 3>{palette::kGold, palette::kWood, palette::kCream}[n % 3];
    b.Part(frame, frameCol);
    const Shape inner = Box(10, 9, 44, 32, 1.0f);
    const std::array<Rgba, 6> skies = {Rgba::Hex(0xaee3ff), Rgba::Hex(0xffe3b3),
                                       Rgba::Hex(0xd8f0d0), Rgba::Hex(0xf5d0e6),
                                       Rgba::Hex(0xcfd8ff), Rgba::Hex(0xfff1c7)};
    c.Fill(inner, skies[static_cast<std::size_t>(n) % skies.size()]);
    switch (n) {
        case 0: {  // mountains and sun
            // The scene is clipped to the inner rectangle (x 10 to 54, y 9 to 41), because the
            // mountains' corners run past it, down to y = 44 and out to x = 60.
            c.FillClipped(Shape::Circle({42, 18}, 5), inner, palette::kGold);
            const Vec2 m[3] = {{6, 44}, {26, 16}, {46, 44}};
            const Vec2 m2[3] = {{26, 44}, {42, 22}, {60, 44}};
            c.FillClipped(Shape::Polygon(m), inner, Rgba::Hex(0x6f8fb5));
            c.FillClipped(Shape::Polygon(m2), inner, Rgba::Hex(0x5c7a9c));
            break;
        }
        case 1: {  // fish
            const Shape fish = Shape::Ellipse({30, 25}, {11, 7});
            const Vec2 tail[3] = {{40, 25}, {48, 18}, {48, 32}};
            // The tail's point at x = 40 lies inside the body, which reaches x = 41, so the union
            // is one connected fish.
            b.Flat(fish | Shape::Polygon(tail), palette::kOrange);
            c.Fill(Shape::Circle({24, 23}, 1.5f), palette::kInk);
            break;
        }
        case 2:  // flower in a vase
            c.Fill(Shape::Capsule({32, 22}, {32, 34}, 1.0f), palette::kGreen.Darker(0.2f));
            for (int p = 0; p < 6; ++p) {
                c.Fill(Shape::Circle(Vec2::Polar({32, 19}, 4.5f, p * kPi / 3.0f), 3.2f),
                       palette::kPink);
            }
            c.Fill(Shape::Circle({32, 19}, 2.5f), palette::kGold);
            // The vase goes on after the stem and hides its foot: the stem runs down to y = 34 and
            // the vase begins at y = 32.
            b.Flat(Box(27, 32, 10, 8, 2.0f), palette::kBlue);
            break;
        case 3: {  // a cat portrait
            const Vec2 ears[3] = {{22, 22}, {25, 12}, {30, 19}};
            const Vec2 ears2[3] = {{42, 22}, {39, 12}, {34, 19}};
            const Shape head =
                Shape::Circle({32, 27}, 10) | Shape::Polygon(ears) | Shape::Polygon(ears2);
            c.FillClipped(head, inner, Rgba::Hex(0x4a4458));
            c.Fill(Shape::Circle({28, 26}, 1.6f), palette::kYellow);
            c.Fill(Shape::Circle({36, 26}, 1.6f), palette::kYellow);
            break;
        }
        case 4:  // abstract circles
            c.FillClipped(Shape::Circle({22, 30}, 10), inner, palette::kRed.WithAlpha(0.85f));
            c.FillClipped(Shape::Circle({38, 20}, 8), inner, palette::kBlue.WithAlpha(0.85f));
            c.FillClipped(Shape::Circle({42, 36}, 6), inner, palette::kGold.WithAlpha(0.9f));
            break;
        default: {  // a boat on waves
            c.FillClipped(Box(10, 32, 44, 9), inner, Rgba::Hex(0x5aa6d6));
            const Vec2 hull[4] = {{20, 31}, {44, 31}, {40, 36}, {24, 36}};
            c.Fill(Shape::Polygon(hull), palette::kRed);
            const Vec2 sail[3] = {{32, 14}, {32, 30}, {42, 30}};
            c.Fill(Shape::Polygon(sail), palette::kWhite);
            break;
        }
    }
    // The inner border comes last so that it lies over the edges of the scene.
    c.Fill(inner.Shell(1.2f), Brush::InkFor(frameCol).WithAlpha(0.7f));
    return c;
}

Canvas Clock() {
    Canvas c(52, 52);
    Brush b(c, 1.5f);
    const Shape face = Shape::Circle({26, 26}, 21);
    b.Shadow(face, 2.0f);
    b.Part(face, palette::kWood);
    c.Fill(Shape::Circle({26, 26}, 16), palette::kCream);
    for (int i = 0; i < 12; ++i) {
        const Vec2 a = Vec2::Polar({26, 26}, 13.0f, i * kPi / 6.0f);
        // Every third mark is larger, which sets off the four quarter hours from the eight marks
        // between them.
        c.Fill(Shape::Circle(a, i % 3 == 0 ? 1.6f : 0.9f), palette::kInk);
    }
    b.Line({26, 26}, {26, 16}, 2.0f, palette::kInk);
    b.Line({26, 26}, {33, 29}, 1.6f, palette::kInk);
    c.Fill(Shape::Circle({26, 26}, 2.0f), palette::kRed);
    return c;
}

Canvas Plant(int n) {
    Canvas c(64, 64);
    Brush b(c, 1.5f);
    const Vec2 mid{32, 32};
    const Shape pot = Shape::Circle(mid, 15);
    b.Shadow(pot, 3.0f);
    const std::array<Rgba, 3> pots = {Rgba::Hex(0xd9774f), palette::kCream, palette::kBlue};
    b.Part(pot, pots[static_cast<std::size_t>(n) % pots.size()]);
    c.Fill(Shape::Circle(mid, 11.5f), Rgba::Hex(0x6b4a3a));
    const Rgba leaf = n == 1 ? Rgba::Hex(0x6fc276) : Rgba::Hex(0x4fae63);
    const int leaves = n == 2 ? 9 : 6;
    for (int i = 0; i < leaves; ++i) {
        const float a = i * 2.0f * kPi / leaves + n * 0.4f;
        const float len = n == 2 ? 20.0f : 24.0f;
        const Vec2 tip = Vec2::Polar(mid, len, a);
        // The leaf is shaped and turned at the origin, then moved halfway between the centre and
        // its tip. With len = 24 it has a half length of 12 and sits 12 px out, so it reaches from
        // the pot's centre exactly to the tip.
        const Shape l = Shape::Ellipse({0, 0}, {len * 0.5f, n == 2 ? 3.5f : 6.0f})
                            .Rotate(a, {0, 0})
                            .Move((mid + tip) * 0.5f);
        b.Part(l, leaf.Darker(i % 2 ? 0.08f : 0.0f));
        // The vein stops at 85% of the way to the tip, so it stays within the leaf.
        c.Fill(Shape::Capsule(mid, tip * 0.85f + mid * 0.15f, 0.6f),
               leaf.Darker(0.3f).WithAlpha(0.7f));
    }
    return c;
}

Canvas Lamp(int n) {
    Canvas c(72, 72);
    Brush b(c, 1.5f);
    const Vec2 mid{36, 36};
    c.FillSoft(Shape::Circle(mid, 26), Rgba::Hex(0xfff0a0, 0.35f), 16.0f);  // light pool
    const Shape shade = n == 0 ? Shape::Circle(mid, 17) : Shape::Rect(mid, {15, 15}, 5);
    b.Shadow(shade, 3.0f);
    b.Part(shade, n == 0 ? Rgba::Hex(0xfff1d6) : Rgba::Hex(0xffd7a8));
    // Shrinking the shade itself makes the trim follow its outline, whether round or square.
    c.Fill(shade.Grow(-5.0f).Shell(1.5f), Rgba::Hex(0xe8cfa8));
    c.Fill(Shape::Circle(mid, 4.0f), palette::kGold);
    return c;
}

void PaintDressing(SpriteSink& sink) {
    struct Rug {
        const char* kind;
        int style;
    };
    // The number is Carpet's style: stripes for the kitchen, the medallion for the bedroom and
    // diamonds for the main hall.
    const std::array<Rug, 3> rugs = {{{"kitchen", 1}, {"bedroom", 2}, {"main", 0}}};
    struct Colour {
        const char* name;
        Rgba main;
        Rgba trim;
    };
    const std::array<Colour, 4> colours = {{{"red", Rgba::Hex(0xd9605a), Rgba::Hex(0xffd9a0)},
                                            {"blue", Rgba::Hex(0x5b86c9), Rgba::Hex(0xd8ecff)},
                                            {"green", Rgba::Hex(0x5fae7a), Rgba::Hex(0xf4f0c8)},
                                            {"purple", Rgba::Hex(0x9277c7), Rgba::Hex(0xffd6e6)}}};
    for (const Rug& r : rugs) {
        for (const Colour& col : colours) {
            sink.Add("Rooms", std::string("carpet_") + r.kind + "_" + col.name,
                     Carpet(col.main, col.trim, r.style));
        }
    }
    // Six matches the scenes in Picture. An index of 6 would bring the boat again, on the sky and
    // frame of picture 0.
    for (int n = 0; n < 6; ++n) {
        sink.Add("Rooms", "decor_picture_" + std::to_string(n), Picture(n));
    }
    sink.Add("Rooms", "decor_clock", Clock());
    for (int n = 0; n < 3; ++n) {
        sink.Add("Rooms", "decor_plant_" + std::to_string(n), Plant(n));
    }
    for (int n = 0; n < 2; ++n) {
        sink.Add("Rooms", "decor_lamp_" + std::to_string(n), Lamp(n));
    }
    Canvas fog(64, 256);
    fog.Fill(Box(0, 0, 64, 256), [](Vec2 p) {
        const float t = std::clamp(p.y / 256.0f, 0.0f, 1.0f);
        // A smoothstep curve, flat at both ends, so the fog has no visible edge: alpha is 1 at the
        // top, about 0.84 a quarter of the way down, 0.5 halfway and 0 at the bottom.
        return palette::kWhite.WithAlpha(1.0f - t * t * (3.0f - 2.0f * t));
    });
    // The gradient depends on y alone, so copies set side by side join without a seam, as the tag
    // says.
    sink.Add("Rooms", "fog_gradient", fog,
             SpriteInfo{{0.5f, 1.0f}, std::nullopt, "", {"tileable-x"}, {}});
    Canvas cloud(128, 96);
    // The fixed seed gives the same cloud on each run. The ranges keep the discs themselves within
    // x 10 to 118 and y 10 to 86 of the 128 x 96 canvas, leaving room for their soft rims.
    Rng rng(77);
    for (int i = 0; i < 7; ++i) {
        cloud.FillSoft(
            Shape::Circle({rng.Uniform(36, 92), rng.Uniform(36, 60)}, rng.Uniform(16, 26)),
            palette::kWhite.WithAlpha(0.5f), 14.0f);
    }
    sink.Add("Rooms", "fog_cloud", cloud);
}

}  // namespace

void DecorPainter::Paint(SpriteSink& sink) {
    PaintDressing(sink);
}

}  // namespace artgen
