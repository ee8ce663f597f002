#pragma once
// The in-run display as far as it is built: the boost image, which a running bonus shows
// (pulsing) and hides, on the object tagged "GUIController" that the pickups and the pause
// state look for. The rest of the display comes with the GUI controller.

#include "core/IGuiController.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/UiImage.h"

namespace game::scene {

struct MainScene;

class GuiStandIn : public platform::Component, public IGuiController {
public:
    platform::Handle<platform::UiImage> boostImage;

    void OnPause() override {}
    void ShowBoostImage(const platform::SpritePtr& icon) override;
    void HideBoostImage() override;
};

// On the run screen, top left; after the screens are built.
void BuildGuiStandIn(MainScene& out);

}  // namespace game::scene
