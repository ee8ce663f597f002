/*
 * Paints seventeen pieces of furniture and hands each to the sink as five sprites: a neutral base,
 * its mask and three fixed colour schemes. Paint walks the kPieces table, and for each sprite
 * PaintPiece makes a fresh canvas and runs the piece's function with a different Kit. The drawing
 * functions take their recolourable and fixed colours from the Kit, so all five sprites come from
 * the same shapes and line up. Within a function later calls cover earlier ones, so the order runs
 * from shadow and body up to whatever lies on top.
 */
#include "art/FurniturePainter.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "art/Brush.h"
#include "art/Palette.h"

namespace artgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Free border on every side of a piece, in pixels. The shadow values used below, 4 to 6, stay
// under it; a larger shadow needs a larger margin.
constexpr float kMargin = 8.0f;

// The colours a piece is painted with: two recolourable tints and fixed colours, or, in
// mask mode, the mask colours.
struct Kit {
    // Kits are built by position as {mask, t1, t2}, so the order of these fields matters.
    bool mask = false;
    Rgba t1;
    Rgba t2;

    // The shade is ignored in the mask: shaded and plain parts both take the tint in full, and the
    // light and dark differences come from the base sprite alone.
    Rgba C1(float shade = 0.0f) const { return mask ? Rgba{1, 0, 0, 1} : t1.Darker(shade); }
    Rgba C2(float shade = 0.0f) const { return mask ? Rgba{0, 1, 0, 1} : t2.Darker(shade); }
    // Black keeps a part's own colour, and the alpha is carried over so that a translucent part
    // hides the same share of the mask as of the picture. The counter's door lines, at alpha 0.5
    // over a C1 strip, leave half of the red.
    Rgba Fix(Rgba c) const { return mask ? Rgba{0, 0, 0, c.a} : c; }
};

// Turns a top-left corner and a size into the centre and half size that Shape::Rect takes: Box(8,
// 8, 100, 100) becomes centre (58, 58) and half size (50, 50).
Shape Box(float x, float y, float w, float h, float corner = 0.0f) {
    return Shape::Rect({x + w * 0.5f, y + h * 0.5f}, {w * 0.5f, h * 0.5f}, corner);
}

using PieceFn = std::function<void(Brush&, const Kit&, float w, float h)>;

// One row of the table. Width and height leave out the margin, and the name becomes part of the
// sprite names, so renaming a piece renames its sprites.
struct Piece {
    const char* name;
    int width;
    int height;
    PieceFn paint;
};

// Offsets into the drawable area inside the shadow margin.
float X(float v) {
    // For positions only. Widths, heights and radii go in without the margin, and a point already
    // built with X and Y, such as mid in Table, must not pass through them again.
    return kMargin + v;
}
float Y(float v) {
    return kMargin + v;
}

// Uses the first tint and fixed colours only, so its mask has no green and the second colour of a
// scheme changes nothing here.
void Fridge(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 8.0f);
    b.Shadow(body, 5.0f);
    b.Part(body, k.C1());
    b.Part(Box(X(8), Y(8), w - 16, h - 30, 6.0f), k.C1(-0.12f));
    b.Flat(Box(X(16), Y(h - 14), w - 32, 6, 3.0f), k.Fix(palette::kSteel));
    b.Flat(Shape::Circle({X(w * 0.3f), Y(h * 0.35f)}, 5), k.Fix(palette::kRed));
    b.Flat(Box(X(w * 0.55f), Y(h * 0.25f), 14, 18, 2.0f), k.Fix(palette::kWhite));
}

void Stove(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 6.0f);
    b.Shadow(body, 5.0f);
    b.Part(body, k.C2());
    b.Flat(Box(X(0), Y(0), w, 14, 6.0f), k.C1());
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row. On the 100 x 100 stove the burners sit at (30,
        // 36), (70, 36), (30, 68) and (70, 68).
        const Vec2 at{X(w * (i % 2 ? 0.7f : 0.3f)), Y(h * (i / 2 ? 0.68f : 0.36f))};
        b.Flat(Shape::Circle(at, 15), k.Fix(palette::kDark));
        b.Fill(Shape::Circle(at, 10).Shell(2.0f), k.Fix(Rgba::Hex(0x6b6276)));
    }
    for (int i = 0; i < 4; ++i) {
        b.Flat(Shape::Circle({X(w * (0.2f + 0.2f * i)), Y(h - 7)}, 3.5f), k.Fix(palette::kDark));
    }
}

// Draws two pieces of the table: both share the body and the door strip, and the flag chooses
// between a basin with its tap and a board with a plate.
void Counter(Brush& b, const Kit& k, float w, float h, bool sink) {
    const Shape body = Box(X(0), Y(0), w, h, 5.0f);
    b.Shadow(body, 5.0f);
    b.Part(body, k.C2());
    b.Flat(Box(X(0), Y(h - 14), w, 14, 4.0f), k.C1());
    for (int i = 1; i < 4; ++i) {
        // Three lines split the strip into four doors. The 1 taken off centres each 2 px line on
        // its boundary: for a width of 212 those are 53, 106 and 159.
        b.Fill(Box(X(w * i / 4.0f - 1), Y(h - 14), 2, 14), k.Fix(palette::kInk.WithAlpha(0.5f)));
    }
    if (sink) {
        const Shape basin = Box(X(w * 0.3f), Y(14), w * 0.4f, h - 40, 10.0f);
        b.Flat(basin, k.Fix(palette::kSteel));
        b.Fill(basin.Grow(-6.0f), k.Fix(Rgba::Hex(0xaab6c2)));
        b.Fill(Shape::Circle({X(w * 0.5f), Y(h * 0.45f)}, 3), k.Fix(palette::kDark));
        b.Flat(Shape::Capsule({X(w * 0.5f), Y(6)}, {X(w * 0.5f), Y(20)}, 3),
               k.Fix(palette::kSteel));
    } else {
        b.Part(Box(X(w * 0.12f), Y(14), w * 0.32f, h * 0.45f, 4.0f), k.Fix(palette::kWood));
        b.Part(Shape::Circle({X(w * 0.7f), Y(h * 0.38f)}, 12), k.Fix(palette::kCream));
        b.Fill(Shape::Circle({X(w * 0.7f), Y(h * 0.38f)}, 7), k.Fix(palette::kRed));
    }
}

// The top is a circle sized from the width alone, so the table entry has to stay square; h is used
// only to find the middle.
void Table(Brush& b, const Kit& k, float w, float h) {
    const Vec2 mid{X(w * 0.5f), Y(h * 0.5f)};
    const Shape top = Shape::Circle(mid, w * 0.5f);
    b.Shadow(top, 6.0f);
    b.Part(top, k.C1());
    b.Fill(Shape::Circle(mid, w * 0.5f - 10).Shell(3.0f), k.C1(0.1f));
    for (int i = 0; i < 4; ++i) {
        // The added quarter of pi puts the four plates on the diagonals, 57 px from the middle of
        // the 190 px table.
        const Vec2 at = Vec2::Polar(mid, w * 0.3f, i * kPi / 2.0f + kPi / 4.0f);
        b.Flat(Shape::Circle(at, 14), k.Fix(palette::kWhite));
        b.Fill(Shape::Circle(at, 9).Shell(1.5f), k.Fix(palette::kSteel));
    }
    b.Part(Shape::Circle(mid, 18), k.C2());
    // The three fruits have to stay inside the bowl of radius 18. The red one reaches furthest
    // among the first pair's left side: its centre is 6.7 from the middle, and its radius 6 brings
    // it to 12.7.
    b.Flat(Shape::Circle({mid.x - 6, mid.y - 3}, 6), k.Fix(palette::kRed));
    b.Flat(Shape::Circle({mid.x + 6, mid.y + 2}, 6), k.Fix(palette::kGold));
    b.Flat(Shape::Circle({mid.x - 1, mid.y + 7}, 5), k.Fix(palette::kGreen));
}

void Chair(Brush& b, const Kit& k, float w, float h) {
    const Shape seat = Box(X(4), Y(10), w - 8, h - 14, 8.0f);
    b.Shadow(seat, 4.0f);
    b.Part(seat, k.C1());
    // The backrest ends at 12 while the seat starts at 10, so they overlap by 2 px and no gap
    // shows between them.
    b.Part(Box(X(0), Y(0), w, 12, 5.0f), k.C1(0.12f));
    // In the picture a little of the seat shows through the cushion. The mask needs full alpha,
    // since a blend of red and green would apply both tints to the same pixel.
    b.Fill(Box(X(12), Y(20), w - 24, h - 32, 6.0f), k.C2().WithAlpha(k.mask ? 1.0f : 0.9f));
}

void Washer(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 8.0f);
    b.Shadow(body, 5.0f);
    b.Part(body, k.C2());
    b.Flat(Box(X(0), Y(0), w, 18, 7.0f), k.C1());
    const Vec2 door{X(w * 0.5f), Y(h * 0.58f)};
    b.Flat(Shape::Circle(door, w * 0.3f), k.Fix(palette::kSteel));
    b.Fill(Shape::Circle(door, w * 0.22f), k.Fix(Rgba::Hex(0x7fc4ea)));
    b.Fill(Shape::Circle({door.x - 7, door.y - 7}, 5), k.Fix(palette::kWhite.WithAlpha(0.7f)));
}

void Bed(Brush& b, const Kit& k, float w, float h) {
    const Shape frame = Box(X(0), Y(0), w, h, 10.0f);
    b.Shadow(frame, 6.0f);
    b.Part(frame, k.C1());
    b.Part(Box(X(8), Y(18), w - 16, h - 26, 10.0f), k.Fix(palette::kWhite));
    b.Part(Box(X(18), Y(28), w * 0.5f - 26, 44, 12.0f), k.Fix(palette::kCream));
    // Mirrors the left pillow. At a width of 210 they cover 18 to 97 and 113 to 192, which leaves
    // 16 px between them.
    b.Part(Box(X(w * 0.5f + 8), Y(28), w * 0.5f - 26, 44, 12.0f), k.Fix(palette::kCream));
    // Starts at about a third of the length and stops 8 px short of the foot, so the frame still
    // shows: 102 to 292 on the 300 px bed.
    const Shape blanket = Box(X(6), Y(h * 0.34f), w - 12, h * 0.66f - 8, 12.0f);
    b.Part(blanket, k.C2());
    for (int i = 0; i < 4; ++i) {
        // The step is fixed, not scaled. The last stripe ends 160 px below the blanket's top edge,
        // so a bed much shorter than 255 px would have stripes running off the blanket.
        b.Fill(Box(X(6), Y(h * 0.34f + 30 + i * 40.0f), w - 12, 10), k.C2(0.12f));
    }
    b.Fill(Box(X(6), Y(h * 0.34f), w - 12, 16, 8.0f), k.C2(-0.15f));
}

void Wardrobe(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 5.0f);
    b.Shadow(body, 6.0f);
    b.Part(body, k.C1());
    b.Fill(Box(X(8), Y(8), w - 16, h - 16, 3.0f).Shell(3.0f), k.C1(0.15f));
    b.Fill(Box(X(w * 0.5f - 1), Y(8), 2, h - 16), k.C1(0.2f));
    b.Part(Box(X(w * 0.6f), Y(14), 44, 34, 3.0f), k.Fix(Rgba::Hex(0xd8b07a)));
    // The parcel spans 14 to 48, and this 4 px tape from 29 to 33 runs through its middle.
    b.Fill(Box(X(w * 0.6f), Y(29), 44, 4), k.Fix(Rgba::Hex(0xb58a55)));
}

void Nightstand(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 6.0f);
    b.Shadow(body, 4.0f);
    b.Part(body, k.C1());
    b.Flat(Shape::Circle({X(w * 0.35f), Y(h * 0.42f)}, 13), k.Fix(Rgba::Hex(0xfff1d6)));
    b.Fill(Shape::Circle({X(w * 0.35f), Y(h * 0.42f)}, 4), k.Fix(palette::kGold));
    b.Part(Box(X(w * 0.6f), Y(h * 0.3f), 18, 24, 2.0f), k.Fix(palette::kRed));
}

void Dresser(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 6.0f);
    b.Shadow(body, 5.0f);
    b.Part(body, k.C1());
    b.Fill(Box(X(6), Y(h - 12), w - 12, 6, 3.0f), k.C2());
    b.Part(Box(X(14), Y(12), 40, 26, 4.0f), k.Fix(palette::kPink));
    b.Fill(Box(X(14), Y(23), 40, 3), k.Fix(palette::kGold));
    b.Part(Shape::Circle({X(w - 32), Y(h * 0.42f)}, 14), k.Fix(Rgba::Hex(0xd9774f)));
    for (int i = 0; i < 5; ++i) {
        // Each leaf is turned about the origin first and moved afterwards, so it points away from
        // the pot's centre. With a half length of 9 and its middle 9 px out, it runs from the
        // centre to 18, 4 px past the pot of radius 14.
        b.Part(Shape::Ellipse({0, 0}, {9, 4})
                   .Rotate(i * kPi / 2.5f, {0, 0})
                   .Move(Vec2::Polar({X(w - 32), Y(h * 0.42f)}, 9, i * kPi / 2.5f)),
               k.Fix(palette::kGreen));
    }
}

void Armchair(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 18.0f);
    b.Shadow(body, 5.0f);
    b.Part(body, k.C1());
    b.Part(Box(X(0), Y(0), w, 26, 13.0f), k.C1(0.1f));
    b.Part(Box(X(0), Y(8), 20, h - 8, 10.0f), k.C1(0.05f));
    b.Part(Box(X(w - 20), Y(8), 20, h - 8, 10.0f), k.C1(0.05f));
    // The cushion starts 22 px in, 2 px clear of the 20 px arms, so a line of the body shows on
    // both sides.
    b.Part(Box(X(22), Y(26), w - 44, h - 34, 10.0f), k.C2());
}

void Sofa(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 18.0f);
    b.Shadow(body, 6.0f);
    b.Part(body, k.C1());
    b.Part(Box(X(0), Y(0), w, 32, 14.0f), k.C1(0.1f));
    b.Part(Box(X(0), Y(10), 26, h - 10, 12.0f), k.C1(0.05f));
    b.Part(Box(X(w - 26), Y(10), 26, h - 10, 12.0f), k.C1(0.05f));
    // Width of one seat: 28 px are kept at each end, 26 for the arm and 2 for a gap. At 316 that
    // gives (316 - 56) / 3, about 86.7, of which 2 px are left open between seats.
    const float cw = (w - 56) / 3.0f;
    for (int i = 0; i < 3; ++i) {
        b.Part(Box(X(28 + i * cw), Y(32), cw - 2, h - 40, 10.0f), k.C2());
    }
    // The pivot (60, 27) is the pillow's own centre, 40 + 20 and 14 + 13. Move the pillow and the
    // pivot has to move with it, or the turn shifts its place.
    b.Part(Box(X(40), Y(14), 40, 26, 8.0f).Rotate(-0.2f, {X(60), Y(27)}), k.Fix(palette::kGold));
}

void CoffeeTable(Brush& b, const Kit& k, float w, float h) {
    const Shape top = Box(X(0), Y(0), w, h, 14.0f);
    b.Shadow(top, 5.0f);
    b.Part(top, k.C1());
    // Translucent in the picture and opaque in the mask, for the same reason as the chair's
    // cushion.
    b.Fill(Box(X(8), Y(8), w - 16, h - 16, 9.0f), k.C2().WithAlpha(k.mask ? 1.0f : 0.55f));
    b.Part(Box(X(18), Y(18), 50, 36, 2.0f).Rotate(0.15f, {X(43), Y(36)}), k.Fix(palette::kBlue));
    b.Flat(Shape::Circle({X(w - 36), Y(h * 0.5f)}, 11), k.Fix(palette::kWhite));
    b.Fill(Shape::Circle({X(w - 36), Y(h * 0.5f)}, 7), k.Fix(palette::kBrown));
}

void Piano(Brush& b, const Kit& k, float w, float h) {
    // The body takes only 62% of the height; the rest belongs to the keys and the bench. At 150
    // the body ends at 93, the keys run from 91 to 117 and the bench from 124 to 148.
    const Shape body = Box(X(0), Y(0), w, h * 0.62f, 6.0f);
    b.Shadow(body, 6.0f);
    b.Part(body, k.C1());
    b.Fill(Box(X(10), Y(8), w - 20, h * 0.62f - 20, 4.0f).Shell(2.0f), k.C1(-0.15f));
    const float ky = h * 0.62f;
    const Shape keys = Box(X(6), Y(ky - 2), w - 12, 26, 3.0f);
    b.Flat(keys, k.Fix(palette::kWhite));
    const int n = 18;
    const float kw = (w - 12) / n;
    for (int i = 1; i < n; ++i) {
        b.Fill(Box(X(6 + i * kw - 0.6f), Y(ky - 2), 1.2f, 26), k.Fix(palette::kSteel));
        // Leaves out the dark key at boundaries 3, 7, 10, 14 and 17, which gives the groups of two
        // and three of a real keyboard: 1 and 2, then 4 to 6, then 8 and 9.
        if (i % 7 != 3 && i % 7 != 0) {
            b.Fill(Box(X(6 + i * kw - 2.5f), Y(ky - 2), 5, 15, 1.0f), k.Fix(palette::kDark));
        }
    }
    b.Part(Box(X(w * 0.35f), Y(h * 0.62f - 30), w * 0.3f, 22, 2.0f), k.Fix(palette::kCream));
    b.Part(Box(X(w * 0.3f), Y(h - 26), w * 0.4f, 24, 8.0f), k.C2());
}

void Bookshelf(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 4.0f);
    b.Shadow(body, 5.0f);
    b.Part(body, k.C1());
    const std::array<Rgba, 6> books = {palette::kRed,   palette::kBlue,   palette::kGold,
                                       palette::kGreen, palette::kPurple, palette::kCream};
    float x = 8;
    int i = 0;
    // The widest book is drawn 14.5 px wide, so one that starts just before w - 16 still ends
    // inside the shelf. At 212 the loop places 15 books, the last from 188 to 200.5.
    while (x < w - 16) {
        // Gives uneven widths that repeat every run: 8, 12, 16, 10, 14. As these cycle in fives
        // and the colours in sixes, the same width and colour meet again only after 30 books.
        const float bw = 8.0f + static_cast<float>((i * 7) % 5) * 2.0f;
        b.Flat(Box(X(x), Y(10), bw - 1.5f, h - 24, 1.5f),
               k.Fix(books[static_cast<std::size_t>(i) % books.size()]));
        x += bw + 1.0f;
        ++i;
    }
}

void TvStand(Brush& b, const Kit& k, float w, float h) {
    const Shape body = Box(X(0), Y(0), w, h, 5.0f);
    b.Shadow(body, 5.0f);
    b.Part(body, k.C1());
    b.Flat(Box(X(w * 0.18f), Y(12), w * 0.64f, 12, 3.0f), k.Fix(palette::kDark));
    b.Flat(Box(X(w * 0.44f), Y(24), w * 0.12f, 14, 2.0f), k.Fix(palette::kDark));
    b.Flat(Shape::Circle({X(w - 24), Y(h * 0.55f)}, 11), k.Fix(Rgba::Hex(0xd9774f)));
    b.Fill(Shape::Circle({X(w - 24), Y(h * 0.55f)}, 7), k.Fix(palette::kGreen));
    b.Fill(Box(X(14), Y(h - 18), w * 0.3f, 8, 4.0f), k.C2());
}

// The array size must equal the number of rows. A larger size would leave rows with a null name,
// which Paint turns into a std::string.
const std::array<Piece, 17> kPieces = {{
    {"fridge", 100, 100, Fridge},
    {"stove", 100, 100, Stove},
    {"counter", 212, 100,
     [](Brush& b, const Kit& k, float w, float h) { Counter(b, k, w, h, false); }},
    {"sink", 212, 100, [](Brush& b, const Kit& k, float w, float h) { Counter(b, k, w, h, true); }},
    {"kitchen_table", 190, 190, Table},
    {"chair", 64, 64, Chair},
    {"washer", 100, 100, Washer},
    {"bed", 210, 300, Bed},
    {"wardrobe", 212, 96, Wardrobe},
    {"nightstand", 76, 64, Nightstand},
    {"dresser", 160, 90, Dresser},
    {"armchair", 104, 104, Armchair},
    {"sofa", 316, 116, Sofa},
    {"coffee_table", 160, 96, CoffeeTable},
    {"piano", 212, 150, Piano},
    {"bookshelf", 212, 72, Bookshelf},
    {"tv_stand", 200, 72, TvStand},
}};

struct Scheme {
    const char* suffix;
    Rgba t1;
    Rgba t2;
};

const std::array<Scheme, 3> kSchemes = {{{"_warm", Rgba::Hex(0xe9825a), Rgba::Hex(0xf7e2bb)},
                                         {"_cool", Rgba::Hex(0x5a9fcf), Rgba::Hex(0xe0ebf3)},
                                         {"_fresh", Rgba::Hex(0x63b97f), Rgba::Hex(0xfbe6a2)}}};

Canvas PaintPiece(const Piece& p, const Kit& kit) {
    // Room for the margin on both sides: a 100 x 100 piece gets a 116 x 116 canvas. The piece
    // itself is told its size without the margin.
    Canvas c(p.width + static_cast<int>(kMargin * 2), p.height + static_cast<int>(kMargin * 2));
    Brush b(c, 2.0f);
    // Brush and kit must agree on the mode, so both take it from the same flag, set before
    // anything is painted.
    b.SetMaskMode(kit.mask);
    p.paint(b, kit, static_cast<float>(p.width), static_cast<float>(p.height));
    return c;
}

}  // namespace

void FurniturePainter::Paint(SpriteSink& sink) {
    const std::string g = "Furniture";
    for (const Piece& p : kPieces) {
        const std::string n = p.name;
        SpriteInfo info;
        // Ties the base sprite to its mask by name, so this must stay the same string as the one
        // the mask is added under below.
        info.mask = n + "_mask";
        info.tags = {"recolourable"};
        // Both tints are the same neutral, because the real colours are multiplied in later; the
        // schemes below carry their colours already and get no mask.
        sink.Add(g, n, PaintPiece(p, Kit{false, palette::kNeutral, palette::kNeutral}), info);
        sink.Add(g, n + "_mask", PaintPiece(p, Kit{true, {}, {}}));
        for (const Scheme& s : kSchemes) {
            sink.Add(g, n + s.suffix, PaintPiece(p, Kit{false, s.t1, s.t2}));
        }
    }
}

}  // namespace artgen
