#pragma once
// The test scene's screen overlay, drawn over the picture the way the UI will be: the half
// of the screen a touch is on lights up (a touch right of the middle steers right, as the
// running state decides), and a translucent panel at the bottom shows the Text on the same
// object, clipped to the panel.

#include "platform/object/Component.h"
#include "platform/render/ScreenOverlay.h"

namespace game::showcase {

class ShowcaseOverlay : public platform::Component, public platform::ScreenOverlay {
public:
    static constexpr float kPanelHeight = 96.0f;

    void DrawOverlay(platform::Renderer& renderer) override;

protected:
    void OnEnable() override { RegisterOverlay(); }
    void OnDisable() override { UnregisterOverlay(); }
};

}  // namespace game::showcase
