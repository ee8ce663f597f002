#pragma once
// Slows an audio source down with the game: at a time scale of 0.5 or less the source's
// pitch is the time scale (a paused game holds it at 0), above that it plays normally.

#include "platform/audio/AudioSource.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class PausibleAudio : public platform::Component {
public:
    static constexpr float kSlowBelow = 0.5f;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    platform::Handle<platform::AudioSource> src;
};

}  // namespace game
