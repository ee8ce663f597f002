/*
 * Draws the pickup sprites in code and hands each finished picture to the sink. Paint is the entry
 * point: it calls one helper per picture, and each helper makes its own canvas, paints it from
 * back to front and returns it, so the helpers share no mutable state. A later shape covers an
 * earlier one, which makes the order of the calls inside a helper part of the picture. The speed
 * and loot pictures start from a common disc and add their symbol on top.
 */
#include "art/PickupPainter.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/Brush.h"
#include "art/Glyphs.h"
#include "art/Palette.h"

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Turns a top-left corner and a size into the centre and half extents that Shape::Rect takes:
// Box(10, 12, 44, 44) is centred on (32, 34) with half extents of 22.
Shape Box(float x, float y, float w, float h, float corner = 0.0f) {
    return Shape::Rect({x + w * 0.5f, y + h * 0.5f}, {w * 0.5f, h * 0.5f}, corner);
}

// A coin turned by `turn` (0 = facing, 1 = edge on).
Canvas Coin(float squeeze) {
    Canvas c(40, 40);
    Brush b(c, 1.6f);
    const Vec2 mid{20, 20};
    // squeeze scales the half width: 1 gives 15 px and 0.5 gives 7.5 px. Near 0 the floor of 2.5
    // px keeps the coin visible as a thin upright sliver.
    const float rx = std::max(15.0f * squeeze, 2.5f);
    b.Shadow(Shape::Ellipse(mid, {rx, 15}), 2.5f, 0.22f);
    b.Part(Shape::Ellipse(mid, {rx, 15}), palette::kGold);
    // A narrow coin has no room for the inner ring and the paw. In the spin this leaves them out
    // of frame 3 only, because the next narrowest frames have a squeeze of about 0.5.
    if (squeeze > 0.35f) {
        b.Fill(Shape::Ellipse(mid, {rx * 0.68f, 10.5f}).Shell(1.6f), Rgba::Hex(0xe0a020));
        // A paw print stamped on the face.
        const float k = squeeze;
        b.Fill(Shape::Ellipse({mid.x, mid.y + 2}, {4.2f * k, 3.4f}), Rgba::Hex(0xe0a020));
        for (int i = 0; i < 3; ++i) {
            b.Fill(
                Shape::Circle({mid.x + (i - 1) * 3.6f * k, mid.y - 3.2f - (i == 1 ? 1.2f : 0.0f)},
                              1.6f * std::max(k, 0.5f)),
                Rgba::Hex(0xe0a020));
        }
    }
    // Outside the test above, so the sliver gets its glint too; there 2.5 * 0.16 would be 0.4 px,
    // and the floor raises it to 0.8.
    b.Fill(Shape::Ellipse({mid.x - rx * 0.45f, mid.y - 7}, {std::max(rx * 0.16f, 0.8f), 3.0f}),
           palette::kWhite.WithAlpha(0.8f));
    return c;
}

Canvas Number(const std::string& text) {
    const float h = 26.0f;
    // The text starts 8 px from the left, so the extra 16 px leaves about the same margin on the
    // right.
    const int w = static_cast<int>(Glyphs::Width(text, h)) + 16;
    Canvas c(w, 40);
    Brush b(c, 2.4f);
    const Shape glyphs = Glyphs::Text(text, {8, 7}, h, 5.0f);
    b.Shadow(glyphs, 2.0f, 0.3f);
    // The first character picks the colour, so "x2" comes out orange and "+2" gold.
    b.Flat(glyphs, text[0] == 'x' ? palette::kOrange : palette::kGold);
    // The pale band covers y 7 to 17 and is clipped to the glyphs; unclipped it would show as a
    // bar behind the number.
    c.FillClipped(Box(0, 7, static_cast<float>(w), 10), glyphs, palette::kWhite.WithAlpha(0.45f));
    return c;
}

Canvas Sausage() {
    Canvas c(56, 56);
    Brush b(c, 1.8f);
    const Shape link = Shape::Capsule({14, 40}, {42, 16}, 9.0f);
    b.Shadow(link, 3.0f);
    b.Part(link, Rgba::Hex(0xd9614f));
    b.Fill(Shape::Capsule({17, 35}, {37, 18}, 2.2f), Rgba::Hex(0xf28a73));
    b.Flat(Shape::Circle({9, 45}, 3.0f) | Shape::Circle({47, 11}, 3.0f), Rgba::Hex(0xe9c27a));
    // A small heart says "health".
    b.Flat(Shape::Heart({40, 40}, 6.0f), palette::kPink);
    return c;
}

Canvas Badge(Rgba colour) {
    Canvas c(56, 56);
    Brush b(c, 2.0f);
    const Shape disc = Shape::Circle({28, 28}, 23);
    b.Shadow(disc, 3.0f);
    b.Part(disc, colour);
    c.Fill(Shape::Circle({28, 28}, 18).Shell(2.0f), colour.Lighter(0.35f));
    return c;
}

Canvas SpeedUp() {
    Canvas c = Badge(palette::kGreen);
    Brush b(c, 1.8f);
    const Vec2 bolt[6] = {{31, 9}, {17, 31}, {27, 31}, {23, 47}, {39, 24}, {29, 24}};
    b.Flat(Shape::Polygon(bolt), palette::kYellow);
    return c;
}

Canvas SpeedDown() {
    Canvas c = Badge(palette::kBlue);
    Brush b(c, 1.6f);
    // A snail: shell spiral and a soft body.
    b.Flat(Shape::Capsule({14, 38}, {40, 38}, 5.0f), Rgba::Hex(0xc9e7b0));
    b.Flat(Shape::Capsule({38, 36}, {42, 28}, 2.0f), Rgba::Hex(0xc9e7b0));
    b.Fill(Shape::Circle({42, 27}, 2.0f), palette::kInk);
    const Shape shell = Shape::Circle({25, 27}, 11);
    b.Part(shell, palette::kOrange);
    std::vector<Vec2> spiral;
    // 24 points wind outwards from radius 1 to 1 + 23 * 0.36 = 9.28 px, which stays inside the
    // shell's 11 px, over 10.35 radians or about 1.6 turns.
    for (int i = 0; i < 24; ++i) {
        const float a = i * 0.45f;
        spiral.push_back(Vec2::Polar({25, 27}, 1.0f + i * 0.36f, a));
    }
    b.Fill(Shape::Path(spiral, 1.0f), Brush::InkFor(palette::kOrange));
    return c;
}

Canvas LootBoost() {
    Canvas c = Badge(palette::kPurple);
    Brush b(c, 1.4f);
    // Painted from the bottom up (y 38, 32, 26), so each coin overlaps the one below it and the
    // three read as a stack.
    for (int i = 0; i < 3; ++i) {
        const Shape coin = Shape::Ellipse({22, 38.0f - i * 6.0f}, {10, 4.5f});
        b.Flat(coin, palette::kGold.Darker(i * 0.04f));
    }
    const Shape x2 = Glyphs::Text("x2", {26, 12}, 20.0f, 4.0f);
    b.Flat(x2, palette::kWhite);
    return c;
}

Canvas GiftBox(bool open) {
    Canvas c(64, 64);
    Brush b(c, 2.0f);
    const Shape box = Box(10, 12, 44, 44, 6.0f);
    b.Shadow(box, 4.0f);
    if (open) {
        b.Part(box, palette::kPink);
        c.Fill(Box(15, 17, 34, 34, 4.0f), Rgba::Hex(0x9c3f66));
        c.FillSoft(Shape::Circle({32, 34}, 12), palette::kYellow.WithAlpha(0.9f), 10.0f);
        // The lid turns about (17, 15), its own centre, so it tilts without moving away from the
        // corner.
        b.Part(Box(2, 2, 30, 26, 5.0f).Rotate(-0.4f, {17, 15}), palette::kPink.Lighter(0.1f));
        return c;
    }
    // The two ribbons cross at (32, 34), the centre of the box. The bow loops and then the knot go
    // on top of that crossing.
    b.Part(box, palette::kPink);
    b.Fill(Box(28, 12, 8, 44), palette::kGold);
    b.Fill(Box(10, 30, 44, 8), palette::kGold);
    b.Flat(Shape::Ellipse({26, 30}, {7, 5}).Rotate(0.5f, {26, 30}), palette::kGold);
    b.Flat(Shape::Ellipse({38, 30}, {7, 5}).Rotate(-0.5f, {38, 30}), palette::kGold);
    b.Flat(Shape::Circle({32, 34}, 4), palette::kOrange);
    return c;
}

Canvas Cardboard(int size, bool open) {
    // Sizes 0 and 1 give sides of 60 and 84 px, and anything else gives 100. The canvas is 14 px
    // larger, which leaves room for the shadow and for the open flaps that stick out 4 px on each
    // side.
    const int s = size == 0 ? 60 : (size == 1 ? 84 : 100);
    Canvas c(s + 14, s + 14);
    Brush b(c, 2.0f);
    const float x = 5;
    const Shape box = Box(x, x, static_cast<float>(s), static_cast<float>(s), 4.0f);
    const Rgba card = Rgba::Hex(0xd9a86a);
    b.Shadow(box, 5.0f);
    b.Part(box, card);
    const float m = x + s * 0.5f;
    if (open) {
        c.Fill(Box(x + 6, x + 6, s - 12.0f, s - 12.0f, 3.0f), card.Darker(0.45f));
        b.Part(Box(x - 4, x, 10, static_cast<float>(s), 3.0f), card.Lighter(0.08f));
        b.Part(Box(x + s - 6.0f, x, 10, static_cast<float>(s), 3.0f), card.Lighter(0.08f));
    } else {
        c.Fill(Box(x, m - 1, static_cast<float>(s), 2), card.Darker(0.3f));
        c.Fill(Box(m - 7, x, 14, static_cast<float>(s)), Rgba::Hex(0xe9c98f));
        c.Fill(Box(m - 7, x, 14, static_cast<float>(s)).Shell(1.2f), card.Darker(0.2f));
        // "This side up" arrows.
        const Vec2 arrow[3] = {{x + 12, x + 22}, {x + 18, x + 12}, {x + 24, x + 22}};
        c.Fill(Shape::Polygon(arrow), card.Darker(0.35f));
    }
    return c;
}

}  // namespace

void PickupPainter::Paint(SpriteSink& sink) {
    const std::string g = "Pickups";
    std::vector<std::string> spin;
    for (int i = 0; i < 6; ++i) {
        // The angle runs over half a turn in steps of 30 degrees, giving about 1, 0.87, 0.5, 0,
        // 0.5, 0.87. A seventh step would be 1 again, so frame 5 leads straight back to frame 0.
        const float squeeze = std::fabs(std::cos(static_cast<float>(i) * kPi / 6.0f));
        spin.push_back("coin_" + std::to_string(i));
        sink.Add(g, spin.back(), Coin(squeeze));
    }
    sink.AddAnimation(g, "coin_spin", spin, 10.0f, true);
    sink.Add(g, "coin", Coin(1.0f));
    for (int n = 1; n <= 9; ++n) {
        sink.Add(g, "number_" + std::to_string(n), Number("+" + std::to_string(n)));
    }
    for (int n : {2, 3, 5}) {
        sink.Add(g, "number_x" + std::to_string(n), Number("x" + std::to_string(n)));
    }
    sink.Add(g, "sausage", Sausage());
    sink.Add(g, "speed_up", SpeedUp());
    sink.Add(g, "speed_down", SpeedDown());
    sink.Add(g, "loot_boost", LootBoost());
    sink.Add(g, "bonus_box_closed", GiftBox(false));
    sink.Add(g, "bonus_box_open", GiftBox(true));
    for (int s = 0; s < 3; ++s) {
        sink.Add(g, "box_" + std::to_string(s) + "_closed", Cardboard(s, false));
        sink.Add(g, "box_" + std::to_string(s) + "_open", Cardboard(s, true));
    }
}

}  // namespace artgen
