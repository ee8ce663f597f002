/*
 * Works out rectangles on demand by climbing the hierarchy: WorldRect asks ParentWorldRect, which
 * asks the parent's WorldRect, until a canvas supplies the rectangle. RectIn places the unscaled
 * rectangle relative to the parent's corner, and WorldRectIn then adds that corner and applies the
 * scale.
 */
#include "platform/ui/RectTransform.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

// With margins left 10 and right 30 in a parent 200 wide, the offset is -10 and sizeDelta -40: the
// width is 160, from 10 to 170.
void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
}

UiRect RectTransform::ParentWorldRect() const {
    if (GameObject* parent = gameObject().Parent()) {
        if (auto* rt = parent->GetComponent<RectTransform>())
            return rt->WorldRect();
        // Only the direct parent's RectTransform counts; if it has none, a RectTransform further
        // up is passed over in favour of the canvas.
        if (auto* canvas = parent->GetComponentInParent<Canvas>(true))
            return canvas->CanvasRect();
    }
    if (auto* canvas = gameObject().GetComponentInParent<Canvas>(true))
        return canvas->CanvasRect();
    return {};
}

// The size before scaling; the width and height in WorldRect() also include Scale().
Vec2 RectTransform::Size() const {
    const UiRect parent = ParentWorldRect();
    return {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
}

void RectTransform::SetSize(Vec2 size) {
    const UiRect parent = ParentWorldRect();
    // Inverse of Size(): anchors 0 to 1 in a parent 200 wide and a wanted width of 150 give -50.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.width,
                 size.y - (anchorMax.y - anchorMin.y) * parent.height};
}

UiRect RectTransform::Rect() const {
    return RectIn(ParentWorldRect());
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    const float spanX = (anchorMax.x - anchorMin.x) * parent.width;
    const float spanY = (anchorMax.y - anchorMin.y) * parent.height;
    const Vec2 size{spanX + sizeDelta.x, spanY + sizeDelta.y};
    // The pivot sits at the anchors' reference point (interpolated by the pivot) plus the offset.
    const float refX = anchorMin.x * parent.width + pivot.x * spanX;
    const float refY = anchorMin.y * parent.height + pivot.y * spanY;
    const Vec2 pivotAt{refX + anchoredPosition.x, refY + anchoredPosition.y};
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::WorldRect() const {
    return WorldRectIn(ParentWorldRect());
}

UiRect RectTransform::WorldRectIn(const UiRect& parent) const {
    UiRect r = RectIn(parent);
    r.x += parent.x;
    r.y += parent.y;
    const Vec2 s = Scale();
    if (s.x != 1.0f || s.y != 1.0f) {
        // The pivot point stays put while the size changes: x 50, width 100, pivot 0.5 and scale 2
        // keep the pivot at 100 and give x 0, width 200.
        const Vec2 pivotAt{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
        r.width *= s.x;
        r.height *= s.y;
        r.x = pivotAt.x - pivot.x * r.width;
        r.y = pivotAt.y - pivot.y * r.height;
    }
    return r;
}

Vec2 RectTransform::Scale() const {
    const Vec3 s = transform().LocalScale();
    return {s.x, s.y};
}

}  // namespace platform
