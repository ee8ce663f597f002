#pragma once
// The menu's chrome and the run screen's steering indicator, built into the main scene:
// the backdrop under every screen, the mute button, the settings window that opens out of
// the menu bar's gear, the steering indicator at the foot of the run screen, and the daily
// welcome's gift that opens each time the welcome is shown.
//
// The menu bar and the buttons over it are laid out from the bottom centre of the screen:
// gear and mute on the left, the two languages on the right (kBar* below).

#include <memory>

#include "platform/math/Vec2.h"

namespace platform {
class Button;
class GameObject;
class UiImage;
}  // namespace platform

namespace game {
class GoButton;
class MainMenu;
class PlayersDB;
class SettingsUI;
}  // namespace game

namespace game::scene::screens {

inline constexpr float kBarY = 110.0f;  // the menu bar's centre above the bottom edge
inline constexpr float kBarButton = 88.0f;
inline constexpr platform::Vec2 kGearAt{-210.0f, kBarY};
inline constexpr platform::Vec2 kMuteAt{-112.0f, kBarY};

// The backdrop: created first on the canvas, so it lies under every screen.
platform::UiImage& MenuBackdrop(platform::GameObject& canvas);
// The chrome's component with its mute button (under `parent`, over the screens built
// before it): the button mutes and unmutes music and sound together. The pause screen,
// when given, hides the button while it is shown.
MainMenu& BuildMenuChrome(platform::GameObject& parent, platform::UiImage& backdrop,
                          platform::Button* pauseButton, platform::GameObject* pauseScreen);
// The settings window in the gear's place of the menu bar, under `menuScreen`; the mute
// button's picture follows what the window switches.
SettingsUI& BuildSettingsPanel(platform::GameObject& menuScreen, MainMenu* chrome);
// The menu bar's gear and mute button step aside while a window of the menu is shown (they
// were drawn over the profile window's and the leaderboard's own buttons).
void HideMenuBarWhileShown(platform::GameObject& window, MainMenu& chrome,
                           platform::GameObject& settingsPanel);
// The steering indicator at the foot of the run screen, hidden until a run's idle state.
GoButton& BuildGoButton(platform::GameObject& playingScreen,
                        const std::shared_ptr<PlayersDB>& players);
// The welcome's gift: a closed box that opens on the day's tasks whenever it is shown.
void AddGiftEntrance(platform::GameObject& gift);
// A coin spinning on the loading cover's picture, above its centre.
void AddLoadingSpinner(platform::GameObject& loadingPicture);

}  // namespace game::scene::screens
