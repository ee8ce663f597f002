#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/input/Input.h"

namespace platform {
namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::OnEnable() {
    Enabled().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

void Canvas::EnabledCanvases(std::vector<Canvas*>& out) {
    out.clear();
    const auto& all = Enabled();
    out.assign(all.rbegin(), all.rend());
    // A stable insertion sort: a handful of canvases, and std::stable_sort takes a buffer
    // from the heap on every call (this runs every frame).
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        for (; j > 0 && out[j - 1]->sortingOrder < c->sortingOrder; --j)
            out[j] = out[j - 1];
        out[j] = c;
    }
}

Vec2 Canvas::ScreenSize() const {
    if (screenWidth_ > 0 && screenHeight_ > 0) {
        return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    }
    const platform::ScreenSize s = Input::Current().Screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Canvas::Scale() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return 1.0f;
    const Vec2 screen = ScreenSize();
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        return 1.0f;
    }
    // Blend the two ratios in log space so a 2x wider screen and a 2x taller one balance.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

UiRect Canvas::CanvasRect() const {
    const Vec2 screen = ScreenSize();
    const float s = Scale();
    return {0, 0, screen.x / s, screen.y / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    return p / Scale();
}

UiRect Canvas::ToScreen(const UiRect& r) const {
    const float s = Scale();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

}  // namespace platform
