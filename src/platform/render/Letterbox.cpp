/*
 * Scales the logical picture by the tighter of the two side ratios and centres it; WindowToLogical
 * inverts that same Fit, so pointer positions agree with the fitted picture.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Rect Letterbox::Fit(ScreenSize logical, int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0 || logical.width <= 0 || logical.height <= 0)
        return {};
    // For 320 x 180 in 1000 x 600 the ratios are 3.125 and 3.33; the smaller gives 1000 x 562.5,
    // rounded to 563, and the top bar is floor(18.5) = 18.
    const float scale = std::min(static_cast<float>(outputWidth) / logical.width,
                                 static_cast<float>(outputHeight) / logical.height);
    const float w = std::round(logical.width * scale);
    const float h = std::round(logical.height * scale);
    return {std::floor((outputWidth - w) * 0.5f), std::floor((outputHeight - h) * 0.5f), w, h};
}

bool Letterbox::Fills(const Rect& fit, int outputWidth, int outputHeight) {
    return !fit.Empty() && fit.x <= 0.0f && fit.y <= 0.0f &&
           fit.x + fit.width >= static_cast<float>(outputWidth) &&
           fit.y + fit.height >= static_cast<float>(outputHeight);
}

Vec2 Letterbox::WindowToLogical(Vec2 p, ScreenSize logical, int windowWidth, int windowHeight) {
    const Rect fit = Fit(logical, windowWidth, windowHeight);
    if (fit.Empty())
        return {};
    const float x = (p.x - fit.x) * logical.width / fit.width;
    const float yDown = (p.y - fit.y) * logical.height / fit.height;
    // Flips the axis: in that example window point (500, 18) has yDown 0 and maps to (160, 180),
    // the top edge.
    return {x, static_cast<float>(logical.height) - yDown};
}

}  // namespace platform
