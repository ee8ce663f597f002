/*
 * Looks the audio source up once at start and sets its pitch on each update; without a source,
 * updates do nothing.
 */
#include "audio/PausibleAudio.h"

#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace game {

void PausibleAudio::OnStart() {
    src = gameObject().GetComponent<platform::AudioSource>();
}

void PausibleAudio::OnUpdate() {
    if (platform::AudioSource* s = src.Get()) {
        const float scale = platform::Time::TimeScale();
        s->SetPitch(scale <= kSlowBelow ? scale : 1.0f);
    }
}

}  // namespace game
