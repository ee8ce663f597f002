/*
 * Draws a faint glow over each touched half of the screen, then a panel along the top with the
 * object's Text, if it has one.
 */
#include "scene/showcase/ShowcaseOverlay.h"

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"

namespace game::showcase {

void ShowcaseOverlay::DrawOverlay(platform::Renderer& renderer) {
    const platform::ScreenSize size = renderer.LogicalSize();
    const float width = static_cast<float>(size.width), height = static_cast<float>(size.height);
    bool lit[2] = {false, false};
    for (const platform::Touch& touch : platform::Input::Current().Touches()) {
        if (touch.phase == platform::TouchPhase::Ended ||
            touch.phase == platform::TouchPhase::Canceled)
            continue;
        // A touch exactly on the middle counts as left: at a width of 1080, x = 540 lights the
        // left half and 541 the right.
        lit[touch.position.x > static_cast<float>(size.width / 2) ? 1 : 0] = true;
    }
    for (int half = 0; half < 2; ++half) {
        if (!lit[half])
            continue;
        platform::QuadDraw glow;
        glow.rect = {half * width * 0.5f, kPanelHeight, width * 0.5f, height - kPanelHeight};
        glow.color = {0.3f, 0.6f, 1.0f, 0.18f};
        renderer.DrawQuad(glow);
    }

    platform::QuadDraw panel;
    panel.rect = {0, 0, width, kPanelHeight};
    panel.color = {0.1f, 0.1f, 0.16f, 0.78f};
    renderer.DrawQuad(panel);
    if (const auto* text = gameObject().GetComponent<platform::Text>()) {
        const platform::Rect inner{16, 8, width - 32, kPanelHeight - 16};
        // Keeps long text inside the panel's margins; the clip is lifted afterwards so that later
        // drawing is not cut off.
        renderer.SetClipRect(&inner);
        renderer.DrawText(text->DrawCommand(inner));
        renderer.SetClipRect(nullptr);
    }
}

}  // namespace game::showcase
