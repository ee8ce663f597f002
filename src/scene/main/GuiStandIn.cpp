/*
 * Puts a hidden boost image on the screen that holds the pause button, and shows it with a given
 * icon or hides it through a component on a separate tagged object, which reaches the image by
 * handle and does nothing when that handle is empty.
 */
#include "scene/main/GuiStandIn.h"

#include "pickups/BlinkingBonus.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scene/main/MainScene.h"

namespace game::scene {

void GuiStandIn::ShowBoostImage(const platform::SpritePtr& icon) {
    if (platform::UiImage* image = boostImage.Get()) {
        image->sprite = icon;
        image->gameObject().SetActive(true);
    }
}

void GuiStandIn::HideBoostImage() {
    if (platform::UiImage* image = boostImage.Get())
        image->gameObject().SetActive(false);
}

// Takes the pause button's parent as the screen to build on; without a button or a parent it
// creates nothing.
void BuildGuiStandIn(MainScene& out) {
    if (out.pauseButton == nullptr)
        return;
    platform::GameObject* screen = out.pauseButton->gameObject().Parent();
    if (screen == nullptr)
        return;
    platform::Scene& scene = screen->scene();
    platform::GameObject& gui = scene.CreateObject("GUIController");
    gui.SetTag("GUIController");
    auto& standIn = gui.AddComponent<GuiStandIn>();
    platform::GameObject& icon = scene.CreateObject("BoostImage", screen);
    icon.AddComponent<platform::RectTransform>().SetFixed({0.0f, 1.0f}, {60, -60}, {72, 72});
    auto& image = icon.AddComponent<platform::UiImage>();
    icon.AddComponent<BlinkingBonus>();
    standIn.boostImage = &image;
    icon.SetActive(false);
}

}  // namespace game::scene
