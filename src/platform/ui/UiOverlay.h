#pragma once
// Draws the UI: every enabled canvas's images and texts (UiDrawList's order, back to
// front) over the camera's picture, after the image passes, so screen filters never touch
// the UI. Images go through UiImageGeometry; texts through Text::DrawCommand at their
// rectangles, with the canvas's scale applied to their font size. One per scene is enough
// (more would draw the UI twice); it draws while enabled. Drawing allocates nothing once
// the item list has grown to the UI's size.

#include <vector>

#include "platform/object/Component.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

class UiOverlay : public Component, public ScreenOverlay {
public:
    // In front of the game's own overlays by default.
    static constexpr int kDefaultOrder = 1000;

    UiOverlay() { SetOverlayOrder(kDefaultOrder); }

    void DrawOverlay(Renderer& renderer) override;

protected:
    void OnEnable() override { RegisterOverlay(); }
    void OnDisable() override { UnregisterOverlay(); }

private:
    std::vector<UiDrawItem> items_;
};

}  // namespace platform
