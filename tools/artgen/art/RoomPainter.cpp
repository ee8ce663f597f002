/*
 * Paints the floors, wallpapers, wall pieces and door pieces of the rooms and adds them to the
 * sink under "Rooms". Paint runs the floors and then the walls; each of those passes colours, a
 * seed or a motif to a painter that returns a finished canvas, while the smaller wall and door
 * pieces are painted in place. The sizes are tied together: the repeat lengths of the patterns
 * divide the picture size, so changing a constant or a step can break the joins between copies.
 * Random tones come from generators with fixed seeds given in the calls.
 */
#include "art/RoomPainter.h"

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
constexpr int kRoomW = 540;
// One fifth of kRoomW. It is also a multiple of the 27, 36 and 54 px steps of the wallpaper
// motifs, which lets one column be cut out of a strip with whole repeats in it.
constexpr int kCell = 108;
// Four rows of 54 px tiles or blocks, or two planks of 108 px; the floor painters depend on this
// being a whole number of repeats.
constexpr int kFloorH = 216;
constexpr int kWallH = 72;

// A rectangle from its top-left corner and size.
Shape Box(float x, float y, float w, float h, float corner = 0.0f) {
    return Shape::Rect({x + w * 0.5f, y + h * 0.5f}, {w * 0.5f, h * 0.5f}, corner);
}

// Lays 10 x 4 square tiles in a checkerboard. Both counts are even, so the colours still alternate
// where one copy of the picture meets the next.
Canvas TileFloor(Rgba a, Rgba b, std::uint64_t seed) {
    Canvas c(kRoomW, kFloorH);
    Rng rng(seed);
    const float t = 54.0f;
    c.Fill(Box(0, 0, kRoomW, kFloorH), Rgba::Mix(a, b, 0.5f).Darker(0.25f));  // grout
    for (int y = 0; y < kFloorH / 54; ++y) {
        for (int x = 0; x < kRoomW / 54; ++x) {
            const Rgba base = ((x + y) % 2 == 0) ? a : b;
            const Rgba tone = base.Darker(rng.Uniform(-0.03f, 0.04f));
            // Each tile is inset by 1.5 px, which leaves 3 px of the grout colour between
            // neighbours. At the picture's edge the other half of the gap comes from the next
            // copy.
            const Shape tile = Box(x * t + 1.5f, y * t + 1.5f, t - 3.0f, t - 3.0f, 3.0f);
            c.Fill(tile, tone);
            c.Fill(Box(x * t + 5.0f, y * t + 5.0f, 14.0f, 3.0f, 1.5f),
                   tone.Lighter(0.35f).WithAlpha(0.6f));
        }
    }
    return c;
}

Canvas PlankFloor(Rgba wood, std::uint64_t seed) {
    Canvas c(kRoomW, kFloorH);
    const int plankW = 54;
    c.Fill(Box(0, 0, kRoomW, kFloorH), wood.Darker(0.35f));
    for (int col = 0; col < kRoomW / plankW; ++col) {
        // Each column has planks of 108 px with joints staggered per column; the pattern
        // repeats every 216 px so it tiles down.
        const float offset = static_cast<float>((col * 37) % 108);
        // Starting at -1 fills the space above the first joint. In column 1 the offset is 37, so
        // plank 1 starts at y 145 and shows 71 px before the bottom edge, and plank -1 shows its
        // last 37 px at the top: together one plank of 108 px.
        for (int k = -1; k < 3; ++k) {
            // Planks 216 px apart are one plank of the repeat: same tone and grain.
            Rng rng(seed * 1000 + static_cast<std::uint64_t>(col * 2 + ((k % 2) + 2) % 2));
            const float y0 = offset + static_cast<float>(k) * 108.0f;
            const Rgba tone = wood.Darker(rng.Uniform(-0.08f, 0.08f));
            const float x0 = static_cast<float>(col * plankW);
            c.Fill(Box(x0 + 1.0f, y0 + 1.0f, plankW - 2.0f, 106.0f, 2.0f), tone);
            for (int g = 0; g < 3; ++g) {
                const float gx = x0 + rng.Uniform(8.0f, plankW - 8.0f);
                c.Fill(Shape::Capsule({gx, y0 + rng.Uniform(10, 30)},
                                      {gx + rng.Uniform(-3, 3), y0 + rng.Uniform(60, 98)}, 0.8f),
                       tone.Darker(0.12f).WithAlpha(0.7f));
            }
        }
    }
    return c;
}

// Weaves 54 px blocks of three 18 px strips, with the direction alternating from block to block.
// The 10 x 4 blocks keep that alternation going across the picture's edges. One generator serves
// all strips in turn, so an extra draw would shift the tones of every strip after it.
Canvas BasketFloor(Rgba wood, std::uint64_t seed) {
    Canvas c(kRoomW, kFloorH);
    Rng rng(seed);
    c.Fill(Box(0, 0, kRoomW, kFloorH), wood.Darker(0.4f));
    const float block = 54.0f;
    const float strip = block / 3.0f;
    for (int by = 0; by < kFloorH / 54; ++by) {
        for (int bx = 0; bx < kRoomW / 54; ++bx) {
            const bool across = (bx + by) % 2 == 0;
            for (int s = 0; s < 3; ++s) {
                const Rgba tone = wood.Darker(rng.Uniform(-0.07f, 0.09f));
                const float x = bx * block;
                const float y = by * block;
                if (across) {
                    c.Fill(Box(x + 1.0f, y + s * strip + 1.0f, block - 2.0f, strip - 2.0f, 1.5f),
                           tone);
                } else {
                    c.Fill(Box(x + s * strip + 1.0f, y + 1.0f, strip - 2.0f, block - 2.0f, 1.5f),
                           tone);
                }
            }
        }
    }
    return c;
}

enum class Motif { Stripes, Dots, Diamonds, Tiles, Flowers, Waves };

// Paints one wall face: the paper, the motif in the upper 60 px, then the skirting board and edge
// lines over them. The motif steps of 27, 36 and 54 px go into 540 exactly 20, 15 and 10 times.
Canvas Wallpaper(Rgba paper, Rgba ink, Motif motif) {
    Canvas c(kRoomW, kWallH);
    c.Fill(Box(0, 0, kRoomW, kWallH), paper);
    const float faceH = kWallH - 12.0f;
    switch (motif) {
        case Motif::Stripes:
            for (int i = 0; i < kRoomW / 27; ++i) {
                c.Fill(Box(i * 27.0f + 4.0f, 0, 9.0f, faceH), ink.WithAlpha(0.55f));
            }
            break;
        case Motif::Dots:
            for (int i = 0; i < kRoomW / 27; ++i) {
                for (int j = 0; j < 4; ++j) {
                    // Odd rows move by half a step, 13.5 px, to stagger the dots. The 6.75 px
                    // start keeps each dot of radius 3.2 clear of the sides of its 27 px step, so
                    // no dot is cut at the edge.
                    const float x = i * 27.0f + ((j % 2) ? 13.5f : 0.0f) + 6.75f;
                    c.Fill(Shape::Circle({x, 8.0f + j * 14.0f}, 3.2f), ink.WithAlpha(0.7f));
                }
            }
            break;
        case Motif::Diamonds:
            for (int i = 0; i < kRoomW / 36; ++i) {
                const float x = i * 36.0f + 18.0f;
                const Vec2 d[4] = {{x, 10}, {x + 9, 30}, {x, 50}, {x - 9, 30}};
                c.Fill(Shape::Polygon(d).Shell(2.0f), ink.WithAlpha(0.6f));
                c.Fill(Shape::Circle({x + 18.0f, 30.0f}, 2.5f), ink.WithAlpha(0.6f));
            }
            break;
        case Motif::Tiles:
            for (int i = 0; i < kRoomW / 27; ++i) {
                for (int j = 0; j < 3; ++j) {
                    // The three rows of 20 px fill the 60 px face exactly. The colours alternate
                    // over 20 columns, or 4 in a cut-out cell, and both counts are even, so the
                    // pattern carries on into the next copy.
                    c.Fill(Box(i * 27.0f + 1.5f, j * 20.0f + 1.5f, 24.0f, 17.0f, 2.5f),
                           ((i + j) % 2 ? paper : ink).Lighter(0.08f));
                }
            }
            break;
        case Motif::Flowers:
            for (int i = 0; i < kRoomW / 54; ++i) {
                for (int j = 0; j < 2; ++j) {
                    // The second flower of each pair sits 27 px to the right and 26 px lower,
                    // which gives two staggered rows.
                    const Vec2 at{i * 54.0f + 13.5f + j * 27.0f, 15.0f + j * 26.0f};
                    for (int p = 0; p < 5; ++p) {
                        c.Fill(Shape::Circle(Vec2::Polar(at, 4.0f, p * 2.0f * kPi / 5.0f), 3.0f),
                               ink.WithAlpha(0.6f));
                    }
                    c.Fill(Shape::Circle(at, 2.2f), palette::kGold);
                }
            }
            break;
        case Motif::Waves:
            for (int j = 0; j < 3; ++j) {
                std::vector<Vec2> pts;
                // The line begins and ends beyond the picture, so its ends do not show. The wave
                // is 54 px long and sampled every 6 px, so x = 0, 108 and 540 fall at the same
                // phase and the line meets itself there.
                for (int x = -8; x <= kRoomW + 8; x += 6) {
                    pts.push_back({static_cast<float>(x),
                                   12.0f + j * 18.0f + 3.5f * std::sin(x * 2.0f * kPi / 54.0f)});
                }
                c.Fill(Shape::Path(pts, 1.6f), ink.WithAlpha(0.55f));
            }
            break;
    }
    // Skirting board and its shadow on the floor side.
    c.Fill(Box(0, faceH, kRoomW, 12.0f), Rgba::Hex(0xf7efe3));
    c.Fill(Box(0, faceH, kRoomW, 2.0f), Rgba::Hex(0xd8c9b4));
    c.Fill(Box(0, kWallH - 2.0f, kRoomW, 2.0f), Brush::InkFor(paper).WithAlpha(0.8f));
    // Comes after the motif because stripes and tiles reach into these top 3 px and would
    // otherwise paint over the light edge.
    c.Fill(Box(0, 0, kRoomW, 3.0f), paper.Lighter(0.3f));
    return c;
}

// Copies the columns x0 to x0 + w - 1 at full height. The caller must keep x0 + w within the width
// of src, as nothing is checked here.
Canvas Crop(const Canvas& src, int x0, int w) {
    Canvas out(w, src.Height());
    for (int y = 0; y < src.Height(); ++y) {
        for (int x = 0; x < w; ++x) {
            out.SetPixel(x, y, src.Pixel(x0 + x, y));
        }
    }
    return out;
}

void PaintFloors(SpriteSink& sink) {
    // Shared by all nine floors; the "tileable" tag travels with each sprite. Every floor has its
    // own seed, 1 to 9, so no two repeat the same random tones.
    const SpriteInfo tiled{{0.5f, 0.5f}, std::nullopt, "", {"tileable"}, {}};
    sink.Add("Rooms", "floor_kitchen_0", TileFloor(Rgba::Hex(0xfbf3e4), Rgba::Hex(0xbfe3d6), 1),
             tiled);
    sink.Add("Rooms", "floor_kitchen_1", TileFloor(Rgba::Hex(0xfbf3e4), Rgba::Hex(0xe9a07a), 2),
             tiled);
    sink.Add("Rooms", "floor_kitchen_2", TileFloor(Rgba::Hex(0xf4f7fb), Rgba::Hex(0x9ec3ea), 3),
             tiled);
    sink.Add("Rooms", "floor_bedroom_0", PlankFloor(Rgba::Hex(0xd9a877), 4), tiled);
    sink.Add("Rooms", "floor_bedroom_1", PlankFloor(Rgba::Hex(0xb9835a), 5), tiled);
    sink.Add("Rooms", "floor_bedroom_2", PlankFloor(Rgba::Hex(0xe8c9a0), 6), tiled);
    sink.Add("Rooms", "floor_main_0", BasketFloor(Rgba::Hex(0xcf9a62), 7), tiled);
    sink.Add("Rooms", "floor_main_1", BasketFloor(Rgba::Hex(0xa8744c), 8), tiled);
    sink.Add("Rooms", "floor_main_2", BasketFloor(Rgba::Hex(0xc9b59c), 9), tiled);
}

void PaintWalls(SpriteSink& sink) {
    struct Paper {
        const char* name;
        Rgba paper;
        Rgba ink;
        Motif motif;
    };
    const std::array<Paper, 9> papers = {{
        {"wallpaper_kitchen_0", Rgba::Hex(0xd6f0e6), Rgba::Hex(0x8fd0b8), Motif::Tiles},
        {"wallpaper_kitchen_1", Rgba::Hex(0xfff0d8), Rgba::Hex(0xf0a37a), Motif::Stripes},
        {"wallpaper_kitchen_2", Rgba::Hex(0xe3eefc), Rgba::Hex(0x88aee0), Motif::Waves},
        {"wallpaper_bedroom_0", Rgba::Hex(0xe6dcf5), Rgba::Hex(0xa98fd8), Motif::Dots},
        {"wallpaper_bedroom_1", Rgba::Hex(0xfde3ea), Rgba::Hex(0xf090ad), Motif::Flowers},
        {"wallpaper_bedroom_2", Rgba::Hex(0xdff1f7), Rgba::Hex(0x7fbcd6), Motif::Dots},
        {"wallpaper_main_0", Rgba::Hex(0xf6e0b0), Rgba::Hex(0xc99a52), Motif::Diamonds},
        {"wallpaper_main_1", Rgba::Hex(0xd9e6c8), Rgba::Hex(0x8fae6e), Motif::Stripes},
        {"wallpaper_main_2", Rgba::Hex(0xf4d6c6), Rgba::Hex(0xc7806a), Motif::Diamonds},
    }};
    const SpriteInfo tiledX{{0.5f, 0.0f}, std::nullopt, "", {"tileable-x"}, {}};
    for (const Paper& p : papers) {
        // Painted once and used twice, so the cell is pixel for pixel the first 108 px of the full
        // strip and the two can stand side by side.
        const Canvas strip = Wallpaper(p.paper, p.ink, p.motif);
        sink.Add("Rooms", p.name, strip, tiledX);
        sink.Add("Rooms", std::string(p.name) + "_cell", Crop(strip, 0, kCell), tiledX);
    }
    // Cap along the top of a wall (its thickness seen from above).
    Canvas top(kRoomW, 18);
    top.Fill(Box(0, 0, kRoomW, 18), Rgba::Hex(0x8a6a5c));
    top.Fill(Box(0, 2, kRoomW, 10), Rgba::Hex(0xa9877a));
    top.Fill(Box(0, 16, kRoomW, 2), palette::kInk.WithAlpha(0.8f));
    sink.Add("Rooms", "wall_top", top, tiledX);

    // The same bands and colours as the wall cap with x and y swapped, so a change to one should
    // be made to the other as well.
    Canvas side(18, kFloorH);
    side.Fill(Box(0, 0, 18, kFloorH), Rgba::Hex(0x8a6a5c));
    side.Fill(Box(2, 0, 10, kFloorH), Rgba::Hex(0xa9877a));
    side.Fill(Box(16, 0, 2, kFloorH), palette::kInk.WithAlpha(0.8f));
    sink.Add("Rooms", "wall_side", side,
             SpriteInfo{{0.5f, 0.5f}, std::nullopt, "", {"tileable-y"}, {}});

    // 90 px is the 18 px cap plus the 72 px wall face. The door frames below have the same height,
    // and their top bar is 18 px like the cap.
    Canvas joint(24, 90);
    Brush jb(joint, 1.5f);
    jb.Part(Box(3, 2, 18, 86, 3.0f), Rgba::Hex(0xb49184));
    joint.Fill(Box(3, 2, 18, 16, 3.0f), Rgba::Hex(0x8a6a5c));
    sink.Add("Rooms", "wall_joint", joint, SpriteInfo{{0.5f, 0.0f}, std::nullopt, "", {}, {}});

    for (int w = 1; w <= 2; ++w) {
        const int width = w * kCell;
        Canvas frame(width, 90);
        Brush fb(frame, 1.5f);
        const Rgba wood = Rgba::Hex(0xe9d3b0);
        fb.Part(Box(0, 0, 10, 90, 2.0f), wood);
        fb.Part(Box(width - 10.0f, 0, 10, 90, 2.0f), wood);
        // Painted after the posts, so the bar runs unbroken across their tops. The space between
        // the posts is left unpainted down to the threshold at y 80.
        fb.Part(Box(0, 0, static_cast<float>(width), 18, 2.0f), wood);
        frame.Fill(Box(10, 80, width - 20.0f, 10), Rgba::Hex(0xc9a77c));  // threshold
        sink.Add("Rooms", "door_frame_" + std::to_string(w), frame,
                 SpriteInfo{{0.5f, 0.0f}, std::nullopt, "", {}, {}});
    }
    Canvas patch(kCell, 24);
    patch.Fill(Box(0, 0, kCell, 24), Rgba::Hex(0xc9a77c));
    for (int i = 0; i < 4; ++i) {
        patch.Fill(Box(0, 2.0f + i * 6.0f, kCell, 1.2f), Rgba::Hex(0xa98860));
    }
    sink.Add("Rooms", "door_patch", patch);
    for (int n = 0; n < 2; ++n) {
        Canvas mat(96, 48);
        Brush mb(mat, 1.5f);
        const Shape m = Box(3, 3, 90, 42, 8.0f);
        mb.Shadow(m, 2.0f, 0.2f);
        mb.Flat(m, n == 0 ? Rgba::Hex(0xc98a56) : Rgba::Hex(0x7aa6c8));
        mat.Fill(Box(10, 10, 76, 28, 5.0f).Shell(2.5f), palette::kCream.WithAlpha(0.8f));
        sink.Add("Rooms", "door_mat_" + std::to_string(n), mat);
    }
}

}  // namespace

void RoomPainter::Paint(SpriteSink& sink) {
    PaintFloors(sink);
    PaintWalls(sink);
}

}  // namespace artgen
