#pragma once
// Fitting the fixed logical picture into a window of any shape: the largest copy of the
// picture that keeps its proportions, centred, with bars on the two other sides.

#include "platform/input/InputDevice.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace platform {

class Letterbox {
public:
    // Where the picture goes in an output of outputWidth x outputHeight pixels, in output
    // pixels with the origin at the top-left (as windows count), rounded to whole pixels.
    // Empty when either size is not positive.
    static Rect Fit(ScreenSize logical, int outputWidth, int outputHeight);
    // Whether a fitted picture covers the whole output (no bars to clear).
    static bool Fills(const Rect& fit, int outputWidth, int outputHeight);

    // A window point (origin top-left, y down) as a logical pixel (origin bottom-left,
    // y up). Points on the bars map outside 0..logical size, so they hit nothing on the
    // picture; a window with no area maps everything to the origin.
    static Vec2 WindowToLogical(Vec2 windowPoint, ScreenSize logical, int windowWidth,
                                int windowHeight);
};

}  // namespace platform
