#pragma once
// One text to draw, as the renderer takes it. The views must stay valid for the call only.

#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/BlendMode.h"
#include "platform/render/TextAnchor.h"

namespace platform {

struct TextDraw {
    std::string_view font;  // asset path of a TrueType font, e.g. "Fonts/DejaVuSans.ttf"
    int pixelSize = 28;     // font size in raster pixels
    std::string_view text;  // UTF-8; "\n" breaks lines
    Color color = Color::Black();
    // The box the text is laid out in: logical pixels, origin bottom-left, y up. The text
    // may run over it (nothing is cut off unless a clip rectangle is set).
    Rect rect;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool wrap = false;      // break lines at the box's width (in raster pixels / scale)
    float scale = 1.0f;     // screen pixels per raster pixel (world texts under a zoom)
    float rotation = 0.0f;  // degrees counter-clockwise about `pivot`
    Vec2 pivot;             // screen point the rotation turns about
    BlendMode blend = BlendMode::Alpha;
};

}  // namespace platform
