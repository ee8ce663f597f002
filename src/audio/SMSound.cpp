/*
 * Setters store what the manager reads later in the handle's fields, then pass the change to the
 * audio source if there is one. Stop goes through the manager, because a sound that is still
 * loading has a routine to cancel.
 */
#include "audio/SMSound.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "platform/object/GameObject.h"

namespace game {

using platform::AudioSource;
using platform::GameObject;

SMSound* SMSound::SetVolume(float v) {
    // A value that is not finite keeps the last SelfVolume, which the manager multiplies by again
    // later.
    SelfVolume = std::isfinite(v) ? v : SelfVolume;
    if (AudioSource* source = Source.Get())
        source->SetVolume(SoundManager::GetSettings().GetSoundVolumeCorrected() * SelfVolume);
    return this;
}

SMSound* SMSound::SetLooped(bool looped) {
    if (AudioSource* source = Source.Get())
        source->SetLoop(looped);
    return this;
}

SMSound* SMSound::SetPausable(bool pausable) {
    Pausable = pausable;
    if (AudioSource* source = Source.Get())
        source->SetIgnoreListenerPause(!pausable);
    return this;
}

SMSound* SMSound::Set3D(bool spatial) {
    Spatial = spatial;
    return this;
}

SMSound* SMSound::AttachToObject(GameObject* target) {
    IsAttachedToTransform = true;
    Attach = target;
    if (AudioSource* source = Source.Get(); source != nullptr && target != nullptr)
        source->transform().SetPosition(target->transform().Position());
    return this;
}

// On an attached sound this lasts only until the manager's OnLateUpdate copies the target's
// position again.
SMSound* SMSound::SetPosition(platform::Vec3 position) {
    if (AudioSource* source = Source.Get())
        source->transform().SetPosition(position);
    return this;
}

SMSound* SMSound::Stop() {
    if (SoundManager* m = SoundManager::Existing())
        m->Stop(*this);
    return this;
}

}  // namespace game
