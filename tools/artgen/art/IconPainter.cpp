/*
 * Paints the interface icons and the app icon. Icons holds a table of names and drawing functions,
 * each working in a 64-unit square through a Frame, so the same drawing serves any size. PaintIcon
 * looks a name up and draws it anywhere on a canvas; Paint runs through the whole table with it,
 * one small canvas per icon. The app icon is separate: it is painted once at 512 px in canvas
 * pixels, and the smaller sizes are reduced from that picture.
 */
#include "art/IconPainter.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "art/Brush.h"
#include "art/CatPainter.h"
#include "art/Glyphs.h"
#include "art/Palette.h"

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Icons are drawn on a 64-unit square; P maps those units to the canvas.
struct Frame {
    Vec2 origin;
    float k;
    // For points; S below is for lengths and radii, which must not get the origin added.
    Vec2 P(float x, float y) const { return origin + Vec2{x, y} * k; }
    float S(float v) const { return v * k; }
};

using IconFn = std::function<void(Brush&, const Frame&)>;

// Shared by sound_on and sound_off, so the speaker stays in place when one icon replaces the
// other. Note does the same for the music icons.
Shape Speaker(const Frame& f) {
    const Vec2 cone[6] = {f.P(10, 25), f.P(20, 25), f.P(32, 13),
                          f.P(32, 51), f.P(20, 39), f.P(10, 39)};
    return Shape::Polygon(cone).Grow(f.S(2.0f));
}

Shape Note(const Frame& f) {
    // The head, stem and flag are joined before painting, so the brush treats the note as one part
    // and not as three overlapping ones. Several icons below do the same with their strokes.
    return Shape::Ellipse(f.P(22, 46), {f.S(8), f.S(6)}) |
           Shape::Capsule(f.P(28, 46), f.P(28, 14), f.S(2.6f)) |
           Shape::Capsule(f.P(28, 14), f.P(44, 20), f.S(3.5f));
}

void Coin(Brush& b, const Frame& f) {
    b.Part(Shape::Circle(f.P(32, 32), f.S(24)), palette::kGold);
    b.Fill(Shape::Circle(f.P(32, 32), f.S(16)).Shell(f.S(3)), Rgba::Hex(0xe0a020));
    b.Fill(Shape::Ellipse(f.P(24, 22), {f.S(4), f.S(6)}), palette::kWhite.WithAlpha(0.7f));
}

void Heart(Brush& b, const Frame& f, bool full) {
    // Full and empty hearts start from the same outline, so a row of them keeps its shape as
    // hearts are lost.
    const Shape h = Shape::Heart(f.P(32, 30), f.S(21));
    if (full) {
        b.Part(h, palette::kRed);
        b.Fill(Shape::Ellipse(f.P(22, 22), {f.S(5), f.S(4)}), palette::kWhite.WithAlpha(0.6f));
    } else {
        b.Flat(h, Rgba::Hex(0xd6cbd8));
        b.Fill(h.Grow(-f.S(5)), Rgba::Hex(0xb9adbe));
    }
}

const std::vector<std::pair<std::string_view, IconFn>>& Icons() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The keys are views of string literals. Their order is the order in which Paint adds
    // the sprites.
    static const std::vector<std::pair<std::string_view, IconFn>> icons = {
        {"coin", Coin},
        {"heart", [](Brush& b, const Frame& f) { Heart(b, f, true); }},
        {"heart_empty", [](Brush& b, const Frame& f) { Heart(b, f, false); }},
        {"clock",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Circle(f.P(32, 33), f.S(24)), palette::kBlue);
             b.Fill(Shape::Circle(f.P(32, 33), f.S(18)), palette::kWhite);
             b.Line(f.P(32, 33), f.P(32, 21), f.S(4), palette::kInk);
             b.Line(f.P(32, 33), f.P(41, 38), f.S(3.5f), palette::kInk);
             // The hub comes last to cover the spot where the two hands meet.
             b.Fill(Shape::Circle(f.P(32, 33), f.S(3)), palette::kRed);
         }},
        {"settings",
         [](Brush& b, const Frame& f) {
             Shape gear = Shape::Circle(f.P(32, 32), f.S(17));
             for (int i = 0; i < 8; ++i) {
                 gear =
                     gear | Shape::Rect(f.P(32, 32) + Vec2{0, -f.S(20)}, {f.S(5), f.S(6)}, f.S(2))
                                .Rotate(i * kPi / 4.0f, f.P(32, 32));
             }
             // The hole is cut after all the teeth are joined, so it goes through the finished
             // gear.
             b.Part(gear - Shape::Circle(f.P(32, 32), f.S(7)), palette::kSteel);
         }},
        {"sound_on",
         [](Brush& b, const Frame& f) {
             b.Part(Speaker(f), palette::kWhite);
             for (int i = 0; i < 2; ++i) {
                 const float r = f.S(10.0f + i * 8.0f);
                 // Two rings of radius 10 and 18 round the speaker, cut down to the part right of
                 // x = 36 so that only the sound waves remain.
                 const Shape arc = Shape::Circle(f.P(32, 32), r).Shell(f.S(4)) &
                                   Shape::Rect(f.P(50, 32), {f.S(14), f.S(24)});
                 b.Flat(arc, palette::kWhite);
             }
         }},
        {"sound_off",
         [](Brush& b, const Frame& f) {
             b.Part(Speaker(f), palette::kWhite);
             b.Flat(Shape::Capsule(f.P(40, 24), f.P(54, 40), f.S(3)) |
                        Shape::Capsule(f.P(54, 24), f.P(40, 40), f.S(3)),
                    palette::kRed);
         }},
        {"music_on", [](Brush& b, const Frame& f) { b.Part(Note(f), palette::kWhite); }},
        {"music_off",
         [](Brush& b, const Frame& f) {
             b.Part(Note(f), palette::kWhite);
             b.Flat(Shape::Capsule(f.P(12, 12), f.P(52, 52), f.S(3.5f)), palette::kRed);
         }},
        {"trophy",
         [](Brush& b, const Frame& f) {
             // The handles are whole rings painted first; the cup then covers their inner halves.
             b.Flat(Shape::Circle(f.P(16, 24), f.S(8)).Shell(f.S(4)) |
                        Shape::Circle(f.P(48, 24), f.S(8)).Shell(f.S(4)),
                    palette::kGold);
             const Vec2 cup[4] = {f.P(16, 12), f.P(48, 12), f.P(42, 36), f.P(22, 36)};
             b.Part(Shape::Polygon(cup).Grow(f.S(3)), palette::kGold);
             b.Part(Shape::Rect(f.P(32, 42), {f.S(4), f.S(6)}), palette::kGold);
             b.Part(Shape::Rect(f.P(32, 52), {f.S(14), f.S(5)}, f.S(2)), palette::kWood);
         }},
        {"tasks",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Rect(f.P(32, 34), {f.S(18), f.S(23)}, f.S(4)), palette::kCream);
             b.Flat(Shape::Rect(f.P(32, 12), {f.S(9), f.S(5)}, f.S(2)), palette::kWood);
             for (int i = 0; i < 3; ++i) {
                 // Rows at 26, 36 and 46. The tick and the line of a row are both placed from y,
                 // so they move together.
                 const float y = 26.0f + i * 10.0f;
                 b.Line(f.P(20, y), f.P(23, y + 3), f.S(2.5f), palette::kGreen);
                 b.Line(f.P(23, y + 3), f.P(28, y - 3), f.S(2.5f), palette::kGreen);
                 b.Line(f.P(32, y), f.P(44, y), f.S(2.5f), palette::kGrey);
             }
         }},
        {"store",
         [](Brush& b, const Frame& f) {
             // Only the ring's part down to y = 25 is kept. The bag starts at 21 and is painted
             // afterwards, which hides the cut ends.
             b.Flat(Shape::Circle(f.P(32, 22), f.S(9)).Shell(f.S(3.5f)) &
                        Shape::Rect(f.P(32, 16), {f.S(14), f.S(9)}),
                    palette::kBrown);
             b.Part(Shape::Rect(f.P(32, 38), {f.S(20), f.S(17)}, f.S(5)), palette::kOrange);
             b.Fill(Shape::Star(f.P(32, 39), f.S(8), f.S(3.5f), 5), palette::kYellow);
         }},
        {"profile",
         [](Brush& b, const Frame& f) {
             // The portrait is painted straight onto the canvas behind the brush. It passes the
             // same last argument as the app icon below, so the two show the same cat.
             Canvas& c = b.Target();
             CatPainter::PaintPortrait(c, f.P(32, 36), f.S(1.5f), 0);
         }},
        {"play",
         [](Brush& b, const Frame& f) {
             const Vec2 tri[3] = {f.P(22, 12), f.P(50, 32), f.P(22, 52)};
             b.Part(Shape::Polygon(tri).Grow(f.S(3)), palette::kWhite);
         }},
        {"pause",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Rect(f.P(23, 32), {f.S(6), f.S(19)}, f.S(3)), palette::kWhite);
             b.Part(Shape::Rect(f.P(41, 32), {f.S(6), f.S(19)}, f.S(3)), palette::kWhite);
         }},
        {"close",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Capsule(f.P(16, 16), f.P(48, 48), f.S(5.5f)) |
                        Shape::Capsule(f.P(48, 16), f.P(16, 48), f.S(5.5f)),
                    palette::kWhite);
         }},
        {"back",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Capsule(f.P(16, 32), f.P(50, 32), f.S(5.5f)) |
                        Shape::Capsule(f.P(16, 32), f.P(30, 18), f.S(5.5f)) |
                        Shape::Capsule(f.P(16, 32), f.P(30, 46), f.S(5.5f)),
                    palette::kWhite);
         }},
        {"lock",
         [](Brush& b, const Frame& f) {
             // The shackle is cut at y = 30 and the lock's body starts at 25, so the body must be
             // painted after it to cover the ends.
             b.Flat(Shape::Circle(f.P(32, 24), f.S(11)).Shell(f.S(5)) &
                        Shape::Rect(f.P(32, 18), {f.S(18), f.S(12)}),
                    palette::kSteel);
             b.Part(Shape::Rect(f.P(32, 40), {f.S(18), f.S(15)}, f.S(4)), palette::kGold);
             b.Fill(Shape::Circle(f.P(32, 38), f.S(4)) | Shape::Rect(f.P(32, 44), {f.S(2), f.S(5)}),
                    palette::kInk);
         }},
        {"star",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Star(f.P(32, 34), f.S(25), f.S(11), 5).Grow(f.S(1.5f)), palette::kGold);
         }},
        {"plus",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Capsule(f.P(32, 14), f.P(32, 50), f.S(6)) |
                        Shape::Capsule(f.P(14, 32), f.P(50, 32), f.S(6)),
                    palette::kGreen);
         }},
        {"check",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Capsule(f.P(14, 34), f.P(27, 47), f.S(5.5f)) |
                        Shape::Capsule(f.P(27, 47), f.P(51, 18), f.S(5.5f)),
                    palette::kGreen);
         }},
        {"gift",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Rect(f.P(32, 38), {f.S(20), f.S(16)}, f.S(3)), palette::kPink);
             b.Part(Shape::Rect(f.P(32, 22), {f.S(23), f.S(6)}, f.S(3)),
                    palette::kPink.Lighter(0.1f));
             // The ribbon pieces have the same heights as box and lid, 22 to 54 and 16 to 28, so a
             // change to either must be repeated here.
             b.Fill(Shape::Rect(f.P(32, 38), {f.S(4), f.S(16)}) |
                        Shape::Rect(f.P(32, 22), {f.S(4), f.S(6)}),
                    palette::kGold);
             b.Flat(Shape::Ellipse(f.P(25, 13), {f.S(7), f.S(4)}) |
                        Shape::Ellipse(f.P(39, 13), {f.S(7), f.S(4)}),
                    palette::kGold);
         }},
        {"leaderboard",
         [](Brush& b, const Frame& f) {
             // The three steps stand on one line: centre plus half height is 56 for each of them
             // (40 + 16, 46 + 10, 49 + 7).
             b.Part(Shape::Rect(f.P(32, 40), {f.S(9), f.S(16)}, f.S(2)), palette::kGold);
             b.Part(Shape::Rect(f.P(14, 46), {f.S(8), f.S(10)}, f.S(2)), palette::kSteel);
             b.Part(Shape::Rect(f.P(50, 49), {f.S(8), f.S(7)}, f.S(2)), Rgba::Hex(0xd99a5c));
             b.Flat(Shape::Star(f.P(32, 13), f.S(8), f.S(3.5f), 5), palette::kYellow);
         }},
        {"speed_up",
         [](Brush& b, const Frame& f) {
             const Vec2 bolt[6] = {f.P(38, 6),  f.P(16, 36), f.P(30, 36),
                                   f.P(24, 58), f.P(48, 26), f.P(34, 26)};
             b.Part(Shape::Polygon(bolt), palette::kYellow);
         }},
        {"speed_down",
         [](Brush& b, const Frame& f) {
             b.Part(Shape::Capsule(f.P(10, 46), f.P(50, 46), f.S(7)), Rgba::Hex(0xc9e7b0));
             b.Part(Shape::Circle(f.P(30, 30), f.S(17)), palette::kOrange);
             std::vector<Vec2> spiral;
             for (int i = 0; i < 24; ++i) {
                 // The radius grows from 1.5 to 14.15 units over about 1.6 turns. With the
                 // stroke's radius of 1.6 it reaches 15.75, still inside the shell of 17.
                 spiral.push_back(Vec2::Polar(f.P(30, 30), f.S(1.5f + i * 0.55f), i * 0.45f));
             }
             b.Fill(Shape::Path(spiral, f.S(1.6f)), Brush::InkFor(palette::kOrange));
         }},
        {"loot_boost",
         [](Brush& b, const Frame& f) {
             for (int i = 0; i < 3; ++i) {
                 // Stacked from the bottom up at 50, 41 and 32, so each coin overlaps the one
                 // below it.
                 b.Flat(Shape::Ellipse(f.P(22, 50.0f - i * 9.0f), {f.S(15), f.S(6)}),
                        palette::kGold);
             }
             b.Flat(Glyphs::Text("x2", f.P(30, 8), f.S(28), f.S(6)), palette::kOrange);
         }},
    };
    return icons;
}

}  // namespace

// Returns false for an unknown name and leaves the canvas as it was. If a name stood in the table
// twice, the first entry would win.
bool IconPainter::PaintIcon(Canvas& canvas, std::string_view name, Vec2 centre, float size) {
    for (const auto& [key, paint] : Icons()) {
        if (key == name) {
            const float k = size / 64.0f;
            // The brush grows with the icon but never goes below 1.2, so lines do not vanish on
            // tiny icons. At size 58 it is about 2.36; the lower limit takes over under a size of
            // about 29.5.
            Brush b(canvas, std::max(1.2f, 2.6f * k));
            // Puts unit (32, 32) on the centre. For size 58 at (32, 32), k is 0.906 and the origin
            // is (3, 3).
            paint(b, Frame{centre - Vec2{32, 32} * k, k});
            return true;
        }
    }
    return false;
}

void IconPainter::Paint(SpriteSink& sink) {
    for (const auto& [key, paint] : Icons()) {
        Canvas c(64, 64);
        // Drawn at 58 on a 64 px canvas, which leaves 3 px on each side for what reaches past the
        // unit square.
        PaintIcon(c, key, {32, 32}, 58.0f);
        sink.Add("UI", "icon_" + std::string(key), c);
    }
    // The app icon: the ginger cat on a warm rounded square, painted large and scaled down.
    Canvas big(512, 512);
    Brush b(big, 10.0f);
    // Covers 16 to 496 in both directions, so a 16 px border of the canvas stays empty.
    const Shape tile = Shape::Rect({256, 256}, {240, 240}, 96.0f);
    big.Fill(tile, [](Vec2 p) {
        // Blends along the diagonal: x + y runs from 0 to 1024 over the canvas, so the middle gets
        // an even mix.
        return Rgba::Mix(Rgba::Hex(0xffb347), Rgba::Hex(0xff6f91), (p.x + p.y) / 1024.0f);
    });
    big.Fill(Shape::Circle({256, 250}, 190.0f), Rgba::Hex(0xfff4e0, 0.35f));
    for (int i = 0; i < 3; ++i) {
        big.Fill(
            Shape::Circle(Vec2::Polar({256, 256}, 205.0f, -2.4f + i * 0.35f), 10.0f - i * 2.0f),
            palette::kWhite.WithAlpha(0.7f));
    }
    CatPainter::PaintPortrait(big, {256, 290}, 13.0f, 0);
    // The larger dark disc goes down first, so a 6 px rim is left round the gold one. The coin
    // comes after the cat to lie in front of it.
    big.Fill(Shape::Circle({372, 392}, 30.0f).Grow(6.0f), palette::kInk);
    big.Fill(Shape::Circle({372, 392}, 30.0f), palette::kGold);
    big.Fill(Shape::Circle({372, 392}, 20.0f).Shell(5.0f), Rgba::Hex(0xe0a020));
    // Android's launcher sizes and the desktop's (hicolor: 256, 128, 64, 32, 16).
    for (int size : {512, 192, 144, 96, 72, 48, 256, 128, 64, 32, 16}) {
        // Every smaller size is reduced straight from the 512 px picture, not from the size before
        // it, so blur does not build up. The size is part of the name, so each may stand in the
        // list only once.
        sink.Add("AppIcon", "icon_" + std::to_string(size),
                 size == 512 ? big : big.Resized(size, size));
    }
}

}  // namespace artgen
