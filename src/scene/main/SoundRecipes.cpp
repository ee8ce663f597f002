#include "scene/main/SoundRecipes.h"

#include <map>
#include <string>

#include "audio/ButtonClickSound.h"
#include "audio/OneShotSource.h"
#include "audio/SoundController.h"
#include "audio/SoundManager.h"
#include "cat/CatController.h"
#include "core/GameOverStateLogic.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "scene/main/MainScene.h"

namespace game::scene {
namespace {

// The sounds the scene plays by name, loaded once at start.
constexpr const char* kPreloadedSounds[] = {"cat_switch", "coin_count", "ui_click", "dog_run"};

// Sounds are mastered near full scale and the sounds group adds 9.8 dB, so both sets are
// brought down to leave the music under the sounds without clipping the mix.
constexpr float kMusicVolumeCorrection = 0.35f;
constexpr float kSoundVolumeCorrection = 0.2f;

// Music clips are a few megabytes each: decoded once per process and shared by every scene.
platform::AudioClipPtr Track(const std::string& name) {
    static std::map<std::string, platform::AudioClipPtr, std::less<>> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, platform::AudioClipLoader::Main().Load("Music/" + name)).first;
    return it->second;
}

// A click's button often hides its own screen (pause, resume, play), so the clicks sound
// from one source on an object that stays active.
platform::AudioSource& ClickSource(platform::Scene& scene) {
    auto& source = scene.CreateObject("UiClicks").AddComponent<platform::AudioSource>();
    if (const auto group = SoundManager::GetSettings().SoundAudioMixerGroup)
        source.SetOutputGroup(*group);
    source.SetIgnoreListenerPause(true);  // clicks sound on the pause screen too
    source.SetVolume(SoundManager::GetSettings().GetSoundVolumeCorrected());
    return source;
}

void AddClick(platform::Button* button, platform::AudioSource& source,
              const platform::AudioClipPtr& click) {
    if (button == nullptr)
        return;
    button->pressedColor = button->normalColor;  // the press animation does the darkening
    auto& press = button->gameObject().AddComponent<ButtonClickSound>();
    press.AudioSource = &source;
    press.ClickSound = click;
}

}  // namespace

void BuildSound(platform::Scene& scene, MainScene& main) {
    SoundManagerSettings asset;
    asset.UseMixerGroups(platform::AudioMixer::Main());
    asset.MusicVolumeCorrection = kMusicVolumeCorrection;
    asset.SoundVolumeCorrection = kSoundVolumeCorrection;
    for (const char* name : kIntroTracks)
        asset.PreloadedLoadedIntroClips.push_back(Track(name));
    for (const char* name : kGameplayTracks)
        asset.PreloadedLoadedGameplayClips.push_back(Track(name));
    SoundManagerSettings::SetResource(std::move(asset));
    if (SoundManager::Existing() == nullptr)
        scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    for (const char* name : kPreloadedSounds)
        SoundManager::LoadSound(name);

    if (main.camera != nullptr) {
        platform::GameObject& ears = main.camera->gameObject();
        ears.AddComponent<platform::AudioListener>();
        ears.AddComponent<SoundController>();
    }
    if (CatController* cat = main.cat) {
        cat->audioSrc = &cat->gameObject().AddComponent<OneShotSource>();
        cat->switchDirSound = "cat_switch";
    }
    if (GameOverStateLogic* over = main.gameOver) {
        auto& source = over->gameObject().AddComponent<OneShotSource>();
        source.pausable = false;  // the world is frozen while the coins are counted
        over->audio_src = &source;
        over->coin_sound = "coin_count";
    }
    const platform::AudioClipPtr click = platform::AudioClipLoader::Main().Load("Sounds/ui_click");
    platform::AudioSource& clicks = ClickSource(scene);
    for (platform::Button* b : {main.playButton, main.pauseButton, main.resumeButton})
        AddClick(b, clicks, click);
}

}  // namespace game::scene
