/*
 * Sets the backdrop's alpha and the mute button's visibility together for each phase of the game,
 * and swaps the picture on that button. Widgets are looked up through their handles at each call,
 * and one that is not there is skipped.
 */
#include "ui/MainMenu.h"

#include "platform/object/GameObject.h"

namespace game {

void MainMenu::OnCreate() {
    NewGame();
}

void MainMenu::SetBGTransparency(float t) {
    if (platform::UiImage* b = background.Get())
        b->color.a = t;
}

void MainMenu::ShowMuteButton(bool show) {
    if (platform::Button* b = muteButton.Get())
        b->gameObject().SetActive(show);
}

void MainMenu::NewGame() {
    SetBGTransparency(1.0f);
    ShowMuteButton(true);
}

void MainMenu::GameActive() {
    SetBGTransparency(0.0f);
    ShowMuteButton(true);
}

void MainMenu::Pause() {
    SetBGTransparency(0.0f);
    ShowMuteButton(false);
}

void MainMenu::ShowOnMuteButton(const platform::SpritePtr& sprite) {
    platform::UiImage* image = muteIcon.Get();
    // Falls back to an image on the button's own object; it is looked up at each call and not
    // stored in muteIcon.
    if (image == nullptr) {
        if (platform::Button* b = muteButton.Get())
            image = b->gameObject().GetComponent<platform::UiImage>();
    }
    if (image != nullptr)
        image->sprite = sprite;
}

void MainMenu::Mute() {
    ShowOnMuteButton(unmute);
}

void MainMenu::UnMute() {
    ShowOnMuteButton(mute);
}

}  // namespace game
