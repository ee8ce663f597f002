#pragma once
// Stacks its children top to bottom inside its rectangle (the rows of a list): each child
// is stretched across the width between the paddings and keeps its own height (its
// sizeDelta.y), with `spacing` between rows. Inactive children take no room. Runs after
// every frame's updates, and on demand with Layout(); the content height it needs is kept
// for scrolling lists.

#include "platform/object/Component.h"

namespace platform {

class VerticalLayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;

    void Layout();
    float ContentHeight() const { return contentHeight_; }

protected:
    void OnLateUpdate() override { Layout(); }

private:
    float contentHeight_ = 0;
};

}  // namespace platform
