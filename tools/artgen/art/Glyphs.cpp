/*
 * Builds short texts of digits and signs as a single Shape that the caller can paint like any
 * other. Text walks the characters from left to right: 0 and 8 are made from rings, the others
 * from the point lists in Outline, scaled to the wanted height and thickened. Width repeats the
 * same spacing, so the two must change together.
 */
#include "art/Glyphs.h"

#include <vector>

namespace artgen {

namespace {

// Glyph boxes are 0.6 of the height wide, so this leaves 0.12 between them: at height 28 the step
// is 20.16 for a box of 16.8.
constexpr float kAdvance = 0.72f;  // glyph advance as a share of the height
// A distance far from any edge, so the starting shape covers nothing and adds nothing to a union.
constexpr float kEmpty = 1.0e6f;

using Strokes = std::vector<std::vector<Vec2>>;

// Strokes on a 0.6 x 1.0 box, y down.
Strokes Outline(char ch) {
    switch (ch) {
        case '1':
            return {{{0.12f, 0.22f}, {0.34f, 0.02f}, {0.34f, 1.0f}}};
        case '2':
            return {{{0.05f, 0.24f},
                     {0.14f, 0.07f},
                     {0.3f, 0.0f},
                     {0.46f, 0.07f},
                     {0.55f, 0.24f},
                     {0.5f, 0.42f},
                     {0.05f, 1.0f},
                     {0.58f, 1.0f}}};
        case '3':
            return {{{0.06f, 0.1f}, {0.3f, 0.0f}, {0.5f, 0.1f}, {0.52f, 0.3f}, {0.3f, 0.46f}},
                    {{0.3f, 0.46f}, {0.55f, 0.6f}, {0.56f, 0.84f}, {0.32f, 1.0f}, {0.05f, 0.9f}}};
        case '4':
            return {{{0.45f, 1.0f}, {0.45f, 0.0f}, {0.03f, 0.68f}, {0.6f, 0.68f}}};
        case '5':
            return {{{0.55f, 0.0f},
                     {0.12f, 0.0f},
                     {0.08f, 0.45f},
                     {0.3f, 0.38f},
                     {0.52f, 0.48f},
                     {0.57f, 0.72f},
                     {0.45f, 0.95f},
                     {0.25f, 1.0f},
                     {0.05f, 0.9f}}};
        case '6':
            return {{{0.52f, 0.05f},
                     {0.3f, 0.0f},
                     {0.1f, 0.15f},
                     {0.03f, 0.5f},
                     {0.05f, 0.8f},
                     {0.25f, 1.0f},
                     {0.45f, 0.95f},
                     {0.57f, 0.75f},
                     {0.5f, 0.52f},
                     {0.3f, 0.45f},
                     {0.1f, 0.55f},
                     {0.04f, 0.7f}}};
        case '7':
            return {{{0.03f, 0.0f}, {0.58f, 0.0f}, {0.22f, 1.0f}}};
        case '9': {
            Strokes s = Outline('6');
            for (auto& line : s) {
                for (Vec2& p : line) {
                    // A 9 is the 6 turned by half a circle about the box centre (0.3, 0.5): the
                    // tip at (0.52, 0.05) goes to (0.08, 0.95).
                    p = {0.6f - p.x, 1.0f - p.y};
                }
            }
            return s;
        }
        case '+':
            return {{{0.04f, 0.55f}, {0.56f, 0.55f}}, {{0.3f, 0.29f}, {0.3f, 0.81f}}};
        case 'x':
            return {{{0.1f, 0.38f}, {0.5f, 0.9f}}, {{0.5f, 0.38f}, {0.1f, 0.9f}}};
        default:
            // No strokes. Text still moves on by a full step, so a space or an unknown character
            // takes up room.
            return {};
    }
}

}  // namespace

// The stroke has to be thinner than 0.6 of the height; beyond that the shrunken frame turns
// negative and the points flip over.
Shape Glyphs::Text(std::string_view text, Vec2 at, float height, float stroke) {
    Shape out([](Vec2) { return kEmpty; }, Bounds{at, at});
    float x = at.x;
    for (char ch : text) {
        const Vec2 origin{x, at.y};
        const float r = stroke * 0.5f;
        if (ch == '0') {
            out = out | Shape::Ellipse(origin + Vec2{0.3f, 0.5f} * height,
                                       Vec2{0.27f, 0.5f} * height - Vec2{r, r})
                            .Shell(stroke);
        } else if (ch == '8') {
            // The rings cover 0.02 to 0.48 and 0.44 to 1.0 of the height, so they overlap a little
            // and join at the waist.
            out = out |
                  Shape::Circle(origin + Vec2{0.3f, 0.25f} * height, 0.23f * height - r)
                      .Shell(stroke) |
                  Shape::Circle(origin + Vec2{0.3f, 0.72f} * height, 0.28f * height - r)
                      .Shell(stroke);
        } else {
            for (const auto& line : Outline(ch)) {
                std::vector<Vec2> pts;
                for (const Vec2& p : line) {
                    // Keep the stroke inside the box: shrink the frame by the stroke radius.
                    pts.push_back(origin + Vec2{r + p.x * (height * 0.6f - 2 * r) / 0.6f,
                                                r + p.y * (height - 2 * r)});
                }
                out = out | Shape::Path(pts, r);
            }
        }
        x += height * kAdvance;
    }
    return out;
}

float Glyphs::Width(std::string_view text, float height) {
    // Needed because size() is unsigned: for an empty text size() - 1 would wrap round to a huge
    // number.
    if (text.empty()) {
        return 0.0f;
    }
    // The last glyph counts with its box, not a full step: "x2" at height 28 is 28 x (0.72 + 0.6),
    // or 36.96.
    return height * (kAdvance * static_cast<float>(text.size() - 1) + 0.6f);
}

}  // namespace artgen
