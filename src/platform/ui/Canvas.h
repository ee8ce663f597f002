#pragma once
// The root of a UI: lays its children out in reference pixels and scales them to the screen.
//
// The reference resolution (540 x 960 by default) is the canvas's own unit space. With
// ScaleMode::MatchWidthOrHeight the canvas fits the screen: scale = lerp(log) between
// width and height ratios by `match` (0 = match width, 1 = match height), so the whole
// layout keeps its proportions on any window shape. Canvas units map to screen pixels as
// screen = canvas * Scale() + offset, with the origin at the bottom-left corner.
//
// The draw order of a canvas is its hierarchy order: parent before children, siblings in
// order, depth first; Canvas::SortingOrder orders whole canvases (higher is in front).

#include <cstdint>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/object/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class CanvasScaleMode { ConstantPixelSize, MatchWidthOrHeight };

class Canvas : public Component {
public:
    Vec2 referenceResolution{540.0f, 960.0f};
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    float match = 0.5f;
    std::int32_t sortingOrder = 0;

    // The screen the canvas fills, in pixels; 0 x 0 (the default) follows the input
    // device's screen.
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    Vec2 ScreenSize() const;

    // Canvas units per screen pixel factor.
    float Scale() const;
    // The canvas's rectangle in canvas units: the screen divided by the scale, so its size
    // follows the screen's shape around the reference resolution.
    UiRect CanvasRect() const;

    Vec2 CanvasToScreen(Vec2 p) const { return p * Scale(); }
    Vec2 ScreenToCanvas(Vec2 p) const;
    UiRect ToScreen(const UiRect& r) const;

    // Enabled canvases, front first (higher sorting order first, then the later enabled).
    static void EnabledCanvases(std::vector<Canvas*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace platform
