#pragma once
// Where a block of text goes in the box it is drawn in.

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/render/TextAnchor.h"

namespace platform {

class TextLayout {
public:
    // The block of `size` placed in `box` by the anchor (y up: "upper" means at the box's
    // top). A block larger than the box overflows it evenly for centred anchors and away
    // from the anchored side otherwise.
    static Rect Place(Vec2 size, const Rect& box, TextAnchor anchor);
};

}  // namespace platform
