/*
 * Walks the children in order with a y cursor that starts at the top edge and goes negative
 * downwards.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/object/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void VerticalLayoutGroup::Layout() {
    float y = -paddingTop;
    bool first = true;
    for (Transform* child : transform().Children()) {
        GameObject& o = child->gameObject();
        if (!o.ActiveSelf())
            continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (rt == nullptr)
            continue;
        if (!first)
            y -= spacing;
        first = false;
        const float height = rt->sizeDelta.y;
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {(paddingLeft - paddingRight) * 0.5f, y};
        // With paddings of 10 and 30 the row is 40 narrower than the parent and its centre shifts
        // by -10, which leaves exactly 10 and 30 at the sides.
        rt->sizeDelta = {-(paddingLeft + paddingRight), height};
        y -= height;
    }
    // Paddings of 10 and two rows of 30 spaced by 5 bring y to -75, so the height is 85.
    contentHeight_ = -y + paddingBottom;
}

}  // namespace platform
