#pragma once
// The menu's chrome around the screens: the backdrop behind the menu, opaque for a new game
// (before a run there is no room to show) and clear while a game is under way, so the menu
// after a run shows the frozen room under its shade; and the mute button, shown on the menu
// and in the run and hidden while paused, whose picture says what a press does: `mute`
// while the sound plays, `unmute` once it is muted.

#include "core/IMainMenu.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace game {

class MainMenu : public platform::Component, public IMainMenu {
public:
    platform::SpritePtr pause;
    platform::SpritePtr mute;
    platform::SpritePtr unmute;
    platform::Handle<platform::Button> muteButton;
    platform::Handle<platform::Button> pauseButton;
    platform::Handle<platform::UiImage> background;
    // The picture on the mute button that changes; the button's own image when unset.
    platform::Handle<platform::UiImage> muteIcon;

    // The backdrop's alpha, its colour otherwise unchanged.
    void SetBGTransparency(float t);
    // Opaque backdrop, mute button shown; runs when the menu is created.
    void NewGame();
    // Clear backdrop, mute button shown (the run's screens).
    void GameActive() override;
    // Clear backdrop, mute button hidden (the pause window has the screen).
    void Pause();
    void Resume() {}
    void Mute();
    void UnMute();

protected:
    void OnCreate() override;

private:
    void ShowMuteButton(bool show);
    void ShowOnMuteButton(const platform::SpritePtr& sprite);
};

}  // namespace game
