/*
 * Paints the short-lived and decorative effects: impacts, explosions, sparkles, footprints, the
 * rainbow trail, the laser, petals, birds, sleep letters and dust. EffectPainter::Paint sends
 * animated effects through Frames, which calls a painter once per frame index, adds each sprite
 * and then registers the animation. Still sprites go to the sink directly, some with a pivot and a
 * tiling tag. Many painters turn the index into a time t from 0 to 1 by dividing by the last
 * index, so the frame count given in Paint and the divisor in the painter must change together.
 */
#include "art/EffectPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/Brush.h"
#include "art/Palette.h"
#include "common/Rng.h"

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Fading frames are painted opaque and then laid down with the opacity, so outlines do not
// show through the fills.
Canvas Faded(const Canvas& opaque, float opacity) {
    Canvas out(opaque.Width(), opaque.Height());
    out.Stamp(opaque, {0, 0}, std::clamp(opacity, 0.0f, 1.0f));
    return out;
}

Canvas HitObstacle(int i) {
    Canvas c(64, 64);
    Brush b(c, 1.6f);
    // The four frames run t through 0, 1/3, 2/3 and 1, while the star grows from radius 12 to 26
    // and opacity falls from 1 to 0.3.
    const float t = static_cast<float>(i) / 3.0f;
    const float fade = 1.0f - 0.7f * t;
    const Vec2 mid{32, 32};
    b.Flat(Shape::Star(mid, 12.0f + 14.0f * t, 6.0f + 6.0f * t, 8, t * 0.3f), palette::kYellow);
    c.Fill(Shape::Star(mid, 6.0f + 8.0f * t, 3.0f + 3.0f * t, 8, t * 0.3f), palette::kWhite);
    for (int k = 0; k < 5; ++k) {
        // The droplets stay 2 px beyond the star's points throughout, since both distances grow by
        // 14 px.
        const Vec2 at = Vec2::Polar(mid, 14.0f + 14.0f * t, k * 2.0f * kPi / 5.0f + 0.3f);
        b.Flat(Shape::Circle(at, 2.5f * (1.0f - t * 0.5f)), palette::kOrange);
    }
    return Faded(c, fade);
}

Canvas HitEnemy(int i) {
    Canvas c(64, 64);
    Brush b(c, 1.4f);
    const float t = static_cast<float>(i) / 3.0f;
    // The slashes have lengths of 0.45, 0.85, 1 and 1. They are fully drawn by the third frame,
    // and the last one only fades.
    const float grow = std::min(1.0f, 0.45f + t * 1.2f);
    const float fade = i == 3 ? 0.5f : 1.0f;
    for (int k = -1; k <= 1; ++k) {
        const Vec2 a{20.0f + k * 9.0f, 14.0f};
        const Vec2 z{a.x + 20.0f * grow, a.y + 34.0f * grow};
        b.Flat(Shape::Capsule(a, z, 2.6f), palette::kRed);
        c.Fill(Shape::Capsule(a, z, 1.0f), palette::kWhite.WithAlpha(0.7f));
    }
    return Faded(c, fade);
}

Canvas Boom(int style, int i) {
    Canvas c(128, 128);
    Brush b(c, 2.0f);
    const Vec2 mid{64, 64};
    const float t = static_cast<float>(i) / 7.0f;
    // The first five frames are opaque, then opacity drops to about 0.75, 0.43 and 0.12.
    const float fade = i < 5 ? 1.0f : 1.0f - (t - 0.6f) * 2.2f;
    // Seeding afresh in each frame makes all frames of a style draw the same random numbers, so a
    // puff or scrap keeps its own direction and speed. The number of draws must therefore not
    // depend on i, or the pieces would jump between frames.
    Rng rng(900 + static_cast<std::uint64_t>(style));
    if (style == 0) {  // classic puffs that turn to smoke
        const Rgba fire = Rgba::Mix(palette::kYellow, palette::kOrange, t * 1.4f);
        const Rgba smoke = Rgba::Mix(fire, Rgba::Hex(0xb9b2c0), (t - 0.35f) * 2.0f);
        Shape cloud = Shape::Circle(mid, 8.0f + 10.0f * t);
        for (int k = 0; k < 7; ++k) {
            const float a = k * 2.0f * kPi / 7.0f + rng.Uniform(-0.3f, 0.3f);
            const float d = (8.0f + 30.0f * t) * rng.Uniform(0.7f, 1.1f);
            const float r = (10.0f + 12.0f * std::sin(t * kPi * 0.9f)) * rng.Uniform(0.8f, 1.2f);
            // The puffs are merged into one shape before painting, so the cloud is painted as a
            // whole and no puff is outlined on its own.
            cloud = cloud.Blend(Shape::Circle(Vec2::Polar(mid, d, a), r), 4.0f);
        }
        b.Part(cloud, smoke);
        if (i < 4) {
            // The white flash shrinks from radius 22 to about 11.7 over the first four frames and
            // is then gone.
            b.Fill(Shape::Circle(mid, 16.0f * (1.0f - t * 1.5f) + 6.0f),
                   palette::kWhite.WithAlpha(0.9f));
        }
    } else if (style == 1) {  // confetti
        const std::array<Rgba, 5> cols = {palette::kRed, palette::kGold, palette::kBlue,
                                          palette::kGreen, palette::kPink};
        for (int k = 0; k < 22; ++k) {
            const float a = rng.Uniform(0.0f, 2.0f * kPi);
            // The square root throws the scraps out fast and then slows them: the outer limit is
            // already about 25 px at the second frame and 56 px at the last. The t * t term below
            // adds a fall of up to 10 px.
            const float d = (6.0f + 50.0f * std::sqrt(t)) * rng.Uniform(0.5f, 1.0f);
            const Vec2 at = Vec2::Polar(mid, d, a) + Vec2{0, 10.0f * t * t};
            const Shape bit = Shape::Rect({0, 0}, {4.0f, 2.2f}, 1.0f)
                                  .Rotate(a + t * 6.0f * rng.Uniform(-1, 1), {0, 0})
                                  .Move(at);
            b.Flat(bit, cols[static_cast<std::size_t>(k) % cols.size()]);
        }
    } else {  // hearts
        for (int k = 0; k < 8; ++k) {
            const float a = k * 2.0f * kPi / 8.0f;
            const float d = 8.0f + 40.0f * std::sqrt(t);
            // The sine swells the hearts from size 5 to about 9 in the middle and back to 5 at the
            // end.
            const float s = 5.0f + 4.0f * std::sin(t * kPi);
            b.Flat(Shape::Heart(Vec2::Polar(mid, d, a), s), k % 2 ? palette::kPink : palette::kRed);
        }
        if (i < 3) {
            b.Flat(Shape::Heart(mid, 10.0f + 6.0f * t), palette::kPink.Lighter(0.3f));
        }
    }
    return Faded(c, fade);
}

Canvas Sparkle(int i) {
    Canvas c(48, 48);
    const float t = static_cast<float>(i) / 5.0f;
    const Vec2 mid{24, 24};
    const float fade = 1.0f - t * 0.85f;
    c.FillSoft(Shape::Circle(mid, 6.0f + 10.0f * t), palette::kYellow.WithAlpha(0.6f), 8.0f);
    for (int k = 0; k < 4; ++k) {
        const Vec2 at = Vec2::Polar(mid, 4.0f + 14.0f * t, k * kPi / 2.0f + kPi / 4.0f);
        c.Fill(Shape::Star(at, 5.0f * (1.0f - t * 0.5f), 1.4f, 4), palette::kWhite);
    }
    c.Fill(Shape::Star(mid, 9.0f * (1.0f - t), 2.0f, 4), palette::kWhite);
    return Faded(c, fade);
}

Canvas Footprint() {
    Canvas c(16, 20);
    // The print is translucent, so the floor shows through it.
    const Rgba ink = Rgba::Hex(0x5a4250, 0.55f);
    c.Fill(Shape::Ellipse({8, 13.5f}, {4.2f, 3.6f}), ink);
    c.Fill(Shape::Ellipse({3.2f, 7.5f}, {1.7f, 2.1f}), ink);
    c.Fill(Shape::Ellipse({6.6f, 4.8f}, {1.7f, 2.1f}), ink);
    c.Fill(Shape::Ellipse({10.2f, 5.0f}, {1.7f, 2.1f}), ink);
    c.Fill(Shape::Ellipse({13.2f, 8.0f}, {1.6f, 2.0f}), ink);
    return c;
}

// Colours of the bands from left to right. Six bands of 5 px starting at x = 3 end at x = 33,
// centred in the 36 px canvas; a seventh would run off the edge.
const std::array<Rgba, 6> kRainbow = {Rgba::Hex(0xff6b6b), Rgba::Hex(0xffa94d),
                                      Rgba::Hex(0xffe066), Rgba::Hex(0x69db7c),
                                      Rgba::Hex(0x4dabf7), Rgba::Hex(0x9775fa)};

Canvas Rainbow(bool tail) {
    Canvas c(36, 64);
    for (std::size_t k = 0; k < kRainbow.size(); ++k) {
        const float x = 3.0f + static_cast<float>(k) * 5.0f;
        const Rgba col = kRainbow[k];
        // Each band is 5.2 px wide on a 5 px step, so neighbours overlap and leave no gap. It also
        // runs past the canvas at top and bottom, which keeps soft shape edges out of the joins
        // between tiles.
        c.Fill(Shape::Rect({x + 2.5f, 32}, {2.6f, 40}), [&](Vec2 p) {
            // The tail piece goes from transparent at the top to full strength at the bottom; the
            // segment is even, so it can repeat.
            const float a = tail ? std::clamp(p.y / 64.0f, 0.0f, 1.0f) : 1.0f;
            return col.WithAlpha(0.9f * a);
        });
    }
    return c;
}

// Glints shed along the rainbow: one tile of a strip that scrolls and repeats up and down,
// so no glint touches the top or bottom edge (the top quarter stays empty: at its highest
// the strip's top reaches under the cat's back).
Canvas RainbowGlints() {
    Canvas c(36, 64);
    struct Glint {
        Vec2 at;
        float size;
    };
    // With their sizes counted, the stars span y = 18 to y = 56, clear of the top quarter and of
    // both edges.
    for (const Glint& g : {Glint{{10, 23}, 5.0f}, Glint{{26, 34}, 6.0f}, Glint{{15, 52}, 4.0f}}) {
        c.FillSoft(Shape::Circle(g.at, g.size * 0.55f), Rgba::Hex(0xfff6c8, 0.35f), 3.0f);
        c.Fill(Shape::Star(g.at, g.size, g.size * 0.28f, 4), Rgba::Hex(0xffffff, 0.95f));
    }
    return c;
}

Canvas LaserDot(int i) {
    Canvas c(32, 32);
    // Only the glow pulses, with radii 7, 8.26 and 9.52; the core keeps its size.
    const float pulse = 1.0f + 0.18f * static_cast<float>(i);
    c.FillSoft(Shape::Circle({16, 16}, 7.0f * pulse), Rgba::Hex(0xff3048, 0.45f), 8.0f);
    c.Fill(Shape::Circle({16, 16}, 4.0f), Rgba::Hex(0xff2a40));
    c.Fill(Shape::Circle({15, 15}, 1.8f), Rgba::Hex(0xffd0d6));
    return c;
}

Canvas LaserLine() {
    Canvas c(8, 64);
    // As with the rainbow, the beam is longer than the canvas, so stacked tiles join without a
    // break.
    c.FillSoft(Shape::Rect({4, 32}, {1.0f, 40}), Rgba::Hex(0xff3048, 0.5f), 4.0f);
    c.Fill(Shape::Rect({4, 32}, {0.6f, 40}), Rgba::Hex(0xff7080, 0.9f));
    return c;
}

Canvas Petal(int i) {
    Canvas c(20, 20);
    Brush b(c, 1.0f);
    const std::array<Rgba, 4> cols = {palette::kPink, palette::kWhite, palette::kYellow,
                                      Rgba::Hex(0xc8a8ff)};
    const Rgba col = cols[static_cast<std::size_t>(i) % cols.size()];
    // Petals 0 and 1 are single ovals at different angles, 2 and 3 whole little blossoms with an
    // orange centre.
    if (i < 2) {
        b.Flat(Shape::Ellipse({0, 0}, {6, 3.5f}).Rotate(0.6f + i, {0, 0}).Move({10, 10}), col);
    } else {
        for (int k = 0; k < 5; ++k) {
            b.Fill(Shape::Circle(Vec2::Polar({10, 10}, 3.6f, k * 2.0f * kPi / 5.0f), 2.8f), col);
        }
        b.Fill(Shape::Circle({10, 10}, 2.0f), palette::kOrange);
    }
    return c;
}

Canvas Bird(int i) {
    Canvas c(40, 32);
    Brush b(c, 1.2f);
    // Gives 1, 0, -1, 0 over the four frames, so the wings pass through the middle on the way down
    // and again on the way up.
    const float flap = std::cos(static_cast<float>(i) * kPi / 2.0f);  // 1 up .. -1 down
    const Rgba body = Rgba::Hex(0x7aa6d6);
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 root{20.0f + side * 3.0f, 15.0f};
        // Raised wings spread wider than lowered ones: the tips lie 17 px from the middle at y =
        // 10 when up, 13.4 px at y = 13 midway and 9.8 px at y = 16 when down.
        const Vec2 tip{20.0f + side * (8.0f + 9.0f * (0.6f + 0.4f * flap)), 13.0f - 3.0f * flap};
        b.Part(Shape::Capsule(root, tip, 3.2f), body.Darker(0.08f));
    }
    b.Part(Shape::Ellipse({20, 16}, {4.5f, 8.0f}), body);
    const Vec2 beak[3] = {{18.5f, 8.5f}, {21.5f, 8.5f}, {20, 5}};
    b.Fill(Shape::Polygon(beak), palette::kOrange);
    const Vec2 tail[3] = {{17, 22}, {23, 22}, {20, 28}};
    b.Flat(Shape::Polygon(tail), body.Darker(0.15f));
    return c;
}

Canvas Zzz(int i) {
    Canvas c(40, 40);
    Brush b(c, 1.4f);
    // Frame i shows i + 1 letters, each larger, further right and higher than the one before, so
    // they seem to drift upwards.
    for (int k = 0; k <= i; ++k) {
        const float s = 7.0f + 3.0f * k;
        const Vec2 o{6.0f + k * 9.0f, 28.0f - k * 10.0f};
        const Vec2 z[4] = {o, {o.x + s, o.y}, {o.x, o.y + s}, {o.x + s, o.y + s}};
        b.Flat(Shape::Path(z, 1.4f), palette::kWhite);
    }
    return c;
}

Canvas Dust(int i) {
    Canvas c(24, 24);
    const float t = static_cast<float>(i) / 3.0f;
    // The puff widens from radius 4 to 10 as it fades. Alpha reaches 0 at t = 1, so the last frame
    // is blank and the effect ends without a pop.
    c.FillSoft(Shape::Circle({12, 12}, 4.0f + 6.0f * t), Rgba::Hex(0xe8dcc8, 0.8f * (1.0f - t)),
               4.0f);
    return c;
}

// Paints frames 0 to count - 1 as name_0, name_1 and so on, then registers them in that order as
// an animation called name.
void Frames(SpriteSink& sink, const std::string& name, int count, float fps, bool loop,
            const std::function<Canvas(int)>& paint) {
    std::vector<std::string> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back(name + "_" + std::to_string(i));
        sink.Add("Effects", frames.back(), paint(i));
    }
    sink.AddAnimation("Effects", name, frames, fps, loop);
}

}  // namespace

void EffectPainter::Paint(SpriteSink& sink) {
    Frames(sink, "hit_obstacle", 4, 16.0f, false, HitObstacle);
    Frames(sink, "hit_enemy", 4, 16.0f, false, HitEnemy);
    // The position in this list is the style number passed to Boom, so the order must match its
    // branches.
    const std::array<const char*, 3> booms = {"classic", "confetti", "hearts"};
    for (int s = 0; s < 3; ++s) {
        Frames(sink, std::string("boom_") + booms[static_cast<std::size_t>(s)], 8, 16.0f, false,
               [s](int i) { return Boom(s, i); });
    }
    Frames(sink, "sparkle", 6, 20.0f, false, Sparkle);
    const Canvas print = Footprint();
    sink.Add("Effects", "footprint_left", print);
    // One drawing serves both paws; its toes are uneven, so the mirrored print reads as the other
    // side.
    sink.Add("Effects", "footprint_right", print.FlippedX());
    sink.Add("Effects", "rainbow_segment", Rainbow(false),
             SpriteInfo{{0.5f, 0.5f}, std::nullopt, "", {"tileable-y"}, {}});
    sink.Add("Effects", "rainbow_tail", Rainbow(true),
             SpriteInfo{{0.5f, 0.0f}, std::nullopt, "", {}, {}});
    sink.Add("Effects", "rainbow_glints", RainbowGlints(),
             SpriteInfo{{0.5f, 0.5f}, std::nullopt, "", {"tileable-y"}, {}});
    Frames(sink, "laser_dot", 3, 8.0f, true, LaserDot);
    sink.Add("Effects", "laser_line", LaserLine(),
             SpriteInfo{{0.5f, 0.0f}, std::nullopt, "", {"tileable-y"}, {}});
    for (int i = 0; i < 4; ++i) {
        sink.Add("Effects", "petal_" + std::to_string(i), Petal(i));
    }
    Frames(sink, "bird", 4, 10.0f, true, Bird);
    Frames(sink, "zzz", 3, 2.0f, true, Zzz);
    Frames(sink, "dust", 4, 12.0f, false, Dust);
}

}  // namespace artgen
