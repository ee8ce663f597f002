#pragma once
// What of a target a set of opaque rectangles leaves uncovered, as rectangles: the scene
// renderer clears only those parts to the background, so the floor and walls that cover
// most of the picture are not first cleared and then drawn over. Whole pixels, y up, as the
// renderer's logical pixels; the rectangles may overlap and reach outside the target.
// Reuses its memory: a steady scene computes without allocating.

#include <span>
#include <vector>

#include "platform/input/InputDevice.h"
#include "platform/math/Rect.h"

namespace platform {

class UncoveredArea {
public:
    // The parts of a width x height target that no rectangle covers, in horizontal bands
    // from the bottom, each band's gaps from the left. Empty when everything is covered;
    // the whole target when nothing is.
    std::span<const Rect> Compute(std::span<const Rect> covering, ScreenSize target);

private:
    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes_;
    std::vector<int> edges_;
    std::vector<Rect> out_;
};

}  // namespace platform
