#pragma once
// Lets controls of the scene (buttons, sliders, toggles) reach the sound manager.

#include <string_view>

#include "platform/object/Component.h"

namespace game {

class SoundManagerComponent : public platform::Component {
public:
    void PlaySound(std::string_view name);
    void PlaySoundNotPausable(std::string_view name);
    void ChangeSoundVolume(float v);
    void ChangeMusicVolume(float v);
    void ChangeMusicPitch(float p);
    void ToggleMusicMuted();
    void ToggleSoundMuted();
};

}  // namespace game
