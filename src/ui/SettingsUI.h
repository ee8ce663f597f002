#pragma once
// The settings panel: the music and sound switches and the comfort switch (reduced
// flashing), which show what is stored when the panel opens and store what the player sets
// (GameSettings: "music", "sound", "reducedFlashing").

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/Toggle.h"

namespace game {

class SettingsUI : public platform::Component {
public:
    platform::Handle<platform::Toggle> MusicToggle;
    platform::Handle<platform::Toggle> SoundToggle;
    platform::Handle<platform::Toggle> ReducedFlashingToggle;

    void ShowHideMenu();
    void Close();
    void LoadSetttings();
    // The argument is ignored: the toggle's own state is what counts.
    void ToggleMusic(bool);
    void ToggleSounds(bool);
    void ToggleReducedFlashing(bool);

protected:
    void OnEnable() override { LoadSetttings(); }
};

}  // namespace game
