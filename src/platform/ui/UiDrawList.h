#pragma once
// What the UI shows this frame, in the order to draw it: canvases back to front (lower
// sorting order first), each canvas's objects in hierarchy order (parent before children,
// siblings in order, depth first), inactive objects and disabled components skipped.
// Rectangles are in screen pixels, origin at the bottom-left corner, y up. The renderer
// draws the items; hit testing walks the same order backwards.

#include <vector>

#include "platform/ui/RectTransform.h"

namespace platform {

class Canvas;
class UiImage;
class Text;

struct UiDrawItem {
    enum class Kind { UiImage, Text };
    Kind kind = Kind::UiImage;
    UiRect screenRect;
    const UiImage* image = nullptr;
    const Text* text = nullptr;
    const Canvas* canvas = nullptr;
};

class UiDrawList {
public:
    // Replaces `out` with the items of every enabled canvas.
    static void Collect(std::vector<UiDrawItem>& out);
    // The items of one canvas, appended.
    static void CollectCanvas(const Canvas& canvas, std::vector<UiDrawItem>& out);
};

}  // namespace platform
