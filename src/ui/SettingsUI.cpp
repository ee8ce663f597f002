/*
 * Carries values between the toggles and GameSettings: LoadSetttings copies the stored values into
 * the toggles, and the three Toggle methods copy them back one at a time. ShowHideMenu flips the
 * panel's own object and loads on opening. A toggle that is not set is skipped in both directions.
 */
#include "ui/SettingsUI.h"

#include "core/GameSettings.h"
#include "platform/object/GameObject.h"

namespace game {

void SettingsUI::ShowHideMenu() {
    if (gameObject().ActiveSelf()) {
        Close();
        return;
    }
    gameObject().SetActive(true);
    LoadSetttings();
}

void SettingsUI::Close() {
    gameObject().SetActive(false);
}

void SettingsUI::LoadSetttings() {
    // Set without notifying, so filling the toggles from the store does not count as a change by
    // the player and write back.
    if (platform::Toggle* t = MusicToggle.Get())
        t->SetIsOnWithoutNotify(GameSettings::Music());
    if (platform::Toggle* t = SoundToggle.Get())
        t->SetIsOnWithoutNotify(GameSettings::Sound());
    if (platform::Toggle* t = ReducedFlashingToggle.Get())
        t->SetIsOnWithoutNotify(GameSettings::ReducedFlashing());
}

void SettingsUI::ToggleMusic(bool) {
    if (platform::Toggle* t = MusicToggle.Get())
        GameSettings::SetMusic(t->IsOn());
}

void SettingsUI::ToggleSounds(bool) {
    if (platform::Toggle* t = SoundToggle.Get())
        GameSettings::SetSound(t->IsOn());
}

void SettingsUI::ToggleReducedFlashing(bool) {
    if (platform::Toggle* t = ReducedFlashingToggle.Get())
        GameSettings::SetReducedFlashing(t->IsOn());
}

}  // namespace game
