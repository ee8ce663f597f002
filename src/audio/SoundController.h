#pragma once
// The global mute button, on the object that carries the audio listener: Switch() (bound to
// the button) turns all sound off and on through the listener volume, and the button shows
// the picture of the new state (unmutepr while sound is off, mutespr while it is on).

#include "platform/audio/AudioListener.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"

namespace game {

class SoundController : public platform::Component {
public:
    // The mute button's picture; the button itself only needs Switch bound to its click.
    platform::Handle<platform::UiImage> mutebtn;
    platform::SpritePtr mutespr;   // shown while sound is on
    platform::SpritePtr unmutepr;  // shown while sound is off

    void Switch();
    bool Muted() const { return muted; }
    // Stores the value and shows its picture.
    void SetMuted(bool value);

protected:
    void OnCreate() override;

private:
    platform::Handle<platform::AudioListener> listener;
    bool muted = false;
};

}  // namespace game
