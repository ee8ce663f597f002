#pragma once
// A tiny stroke font for the numbers painted into pictures ("+3", "x2", a level badge):
// digits 0-9, '+' and 'x'. Other characters leave a gap.

#include <string_view>

#include "paint/Shape.h"

namespace artgen {

class Glyphs {
public:
    // The text as one shape: glyphs `height` pixels tall with strokes `stroke` pixels thick,
    // laid out from the top-left corner `at`.
    static Shape Text(std::string_view text, Vec2 at, float height, float stroke);
    // The width the text takes at that height.
    static float Width(std::string_view text, float height);
};

}  // namespace artgen
