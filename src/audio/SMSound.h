#pragma once
// The handle of one one-shot sound, as the sound manager gives it to callers. Callers may
// keep it and use it without checking: on a refused sound (IsValid false), or one whose
// object is gone, the operations change only the fields here. Each returns the sound itself
// so calls chain: SoundManager::PlaySound("dog_run")->SetVolume(0.33f).

#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/routine/Routine.h"

namespace game {

class SMSound : public std::enable_shared_from_this<SMSound> {
public:
    std::string Name;
    platform::Handle<platform::AudioSource> Source;
    bool IsLoading = false;
    platform::RoutineId LoadingRoutine;
    bool IsPossessedLoading = false;
    float SelfVolume = 1.0f;
    bool IsAttachedToTransform = false;
    platform::Handle<platform::GameObject> Attach;
    bool IsValid = false;
    bool Pausable = true;
    bool Spatial = false;  // kept for the day the mixer places sounds; it plays them flat

    float GetVolume() const { return SelfVolume; }
    // SelfVolume = v; the source plays at the corrected sound volume x v.
    SMSound* SetVolume(float v);
    SMSound* SetLooped(bool looped);
    // A sound that is not pausable plays on through the audio pause.
    SMSound* SetPausable(bool pausable);
    SMSound* Set3D(bool spatial);
    // Follows the object's position now and after every frame.
    SMSound* AttachToObject(platform::GameObject* target);
    SMSound* SetPosition(platform::Vec3 position);
    // Asks the manager to stop this sound.
    SMSound* Stop();
};

using SMSoundPtr = std::shared_ptr<SMSound>;

}  // namespace game
