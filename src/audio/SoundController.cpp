#include "audio/SoundController.h"

#include "platform/object/GameObject.h"

namespace game {

void SoundController::OnCreate() {
    listener = gameObject().GetComponent<platform::AudioListener>();
}

void SoundController::Switch() {
    SetMuted(!Muted());
    platform::AudioListener::SetVolume(muted ? 0.0f : 1.0f);
}

void SoundController::SetMuted(bool value) {
    // The picture shows the state switched to, whatever it was before.
    if (platform::UiImage* image = mutebtn.Get())
        image->sprite = value ? unmutepr : mutespr;
    muted = value;
}

}  // namespace game
