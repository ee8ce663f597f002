#pragma once
// The layout rectangle of a UI object, in canvas units (the canvas's reference pixels),
// relative to its parent's rectangle:
//
//   anchorMin/anchorMax  fractions (0..1) of the parent's rectangle the corners hang on;
//                        equal anchors pin a point, different ones stretch with the parent
//   pivot                the point of this rectangle (0..1) that anchoredPosition places
//   anchoredPosition     offset of the pivot from the anchor reference point
//   sizeDelta            size added to the anchors' span (the size when the anchors meet)
//
// Rect() is this rectangle in the parent's space; WorldRect() in canvas space (the root
// canvas's rectangle starts at (0, 0)). A UI object without a RectTransform parent takes the
// canvas's rectangle as its parent's. Values are read on demand: nothing is cached, so a
// change anywhere above shows at once.

#include "platform/math/Vec2.h"
#include "platform/object/Component.h"

namespace platform {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size

    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Pins the rectangle to a point of the parent with a fixed size.
    void SetFixed(Vec2 anchor, Vec2 position, Vec2 size) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
    }
    // Stretches over the whole parent, inset by the margins (left, bottom, right, top).
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The size of the rectangle now (anchors' span plus sizeDelta).
    Vec2 Size() const;
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void SetSize(Vec2 size);

    UiRect Rect() const;
    UiRect WorldRect() const;
    // WorldRect() for a known ParentWorldRect() (a walk down the hierarchy has it already).
    UiRect WorldRectIn(const UiRect& parentWorld) const;
    // The rectangle of the parent RectTransform, or of the canvas at the root.
    UiRect ParentWorldRect() const;

    // The local scale of the object's transform scales this rectangle around its pivot (a
    // pulsing label); children lay out inside the scaled rectangle.
    Vec2 Scale() const;

private:
    UiRect RectIn(const UiRect& parentWorld) const;
};

}  // namespace platform
