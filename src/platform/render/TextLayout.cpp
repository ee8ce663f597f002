/*
 * Finds the bottom-left corner of a text block from its size, its box and the anchor, each axis on
 * its own.
 */
#include "platform/render/TextLayout.h"

namespace platform {

Rect TextLayout::Place(Vec2 size, const Rect& box, TextAnchor anchor) {
    Rect r{box.x, box.y, size.x, size.y};
    switch (HorizontalOf(anchor)) {
        case HorizontalAlign::Left:
            break;
        case HorizontalAlign::Center:
            // A block 140 wide in a box 100 wide at x 10 starts at -10, running 20 over on each
            // side.
            r.x = box.x + (box.width - size.x) * 0.5f;
            break;
        case HorizontalAlign::Right:
            r.x = box.Right() - size.x;
            break;
    }
    switch (VerticalOf(anchor)) {
        case VerticalAlign::Top:
            r.y = box.Top() - size.y;
            break;
        case VerticalAlign::Middle:
            r.y = box.y + (box.height - size.y) * 0.5f;
            break;
        case VerticalAlign::Bottom:
            break;
    }
    return r;
}

}  // namespace platform
