/*
 * Routes a looping music track and a click sound through two groups of the main mixer. Start adds
 * the two audio sources and begins the loads; it must run before PlayClick and just once, as
 * another call would add two more sources. The sources are kept as handles, which the load
 * callback and PlayClick check before use.
 */
#include "scene/showcase/ShowcaseSound.h"

#include <string>

#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace game::showcase {
namespace {

platform::MixerGroupId Group(platform::AudioMixer& mixer, std::string_view name,
                             std::string_view volume) {
    // A group that exists is returned as it is; its volume is exposed only on the call that makes
    // it.
    if (const auto found = mixer.FindGroup(name))
        return *found;
    const auto made = mixer.AddGroup(name);
    if (!made) {
        platform::Log::Error("Showcase: no mixer group \"" + std::string(name) + "\"");
        return platform::MixerGroupId::Master;
    }
    mixer.ExposeParameter(volume, *made, platform::MixerParameter::VolumeDb);
    return *made;
}

}  // namespace

void ShowcaseSound::Start() {
    platform::AudioMixer& mixer = platform::AudioMixer::Main();
    auto& music = gameObject().AddComponent<platform::AudioSource>();
    music.SetOutputGroup(Group(mixer, "Music", "MusicVolume"));
    music.SetLoop(true);
    music.SetVolume(kMusicVolume);
    music_ = &music;
    auto& sounds = gameObject().AddComponent<platform::AudioSource>();
    sounds.SetOutputGroup(Group(mixer, "Sounds", "SoundsVolume"));
    sounds.SetClip(platform::AudioClipLoader::Main().Load(kClick));
    sounds_ = &sounds;

    // The callback holds a handle rather than the component itself, because the load can end after
    // the component is gone.
    platform::AudioClipLoader::Main().LoadAsync(
        kMusic, [source = music_](const platform::AudioLoadRequest& done) {
            platform::AudioSource* s = source.Get();
            if (s == nullptr || !done.Clip())
                return;  // the scene is gone, or the failure is logged
            s->SetClip(done.Clip());
            s->Play();
        });
}

void ShowcaseSound::PlayClick() {
    platform::AudioSource* s = sounds_.Get();
    if (s == nullptr || !s->Clip())
        return;
    s->PlayOneShot(s->Clip());
    // Counts just the clicks that had a clip to play, so a failed load leaves the count at 0.
    ++clicks_;
    platform::Log::Info("Showcase: click " + std::to_string(clicks_));
}

}  // namespace game::showcase
