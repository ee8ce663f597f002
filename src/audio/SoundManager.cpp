/*
 * Runs the game's music and one-shot sounds from one manager object, made on first use. OnStart
 * schedules the first track on the mixer's clock; OnUpdate then steps the fades and queues the
 * next track ahead of time, with _music as the current track and _musicFadingsOut as those
 * leaving. A sound passes the limits in NewSound, enters _sounds and starts from a preloaded clip
 * or after a load, and OnLateUpdate removes it once it has stopped. Settings live apart from the
 * manager, so a setter stores the value first and then applies it to the live sources.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "platform/app/Application.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"

namespace game {

using platform::AudioClipPtr;
using platform::AudioMixer;
using platform::AudioSource;
using platform::GameObject;
using platform::Log;

namespace {

// Lifts a stalled schedule a little ahead of the clock, so the restart still lands on its
// exact frame instead of "the next block".
constexpr double kStallLead = 0.1;

// Kept outside the manager so the settings can be read and changed while no manager stands. Empty
// until GetSettings or Init fills it.
std::optional<SoundManagerSettings>& Settings() {
    static std::optional<SoundManagerSettings> settings;
    return settings;
}

// A clip without frames counts as missing: its zero length would not move nextStartTime on, so the
// schedule would choose again at once.
bool Playable(const AudioClipPtr& clip) {
    return clip != nullptr && clip->Frames() > 0;
}

// Sets an exposed parameter when the mixer has it (an asset without mixer groups has none).
void SetExposed(std::string_view name, float value) {
    AudioMixer& mixer = AudioMixer::Main();
    if (mixer.GetFloat(name))
        mixer.SetFloat(name, value);
}

}  // namespace

// --- singleton ---

SoundManager* SoundManager::Instance() {
    if (applicationIsQuitting) {
        Log::Warning(
            "[Singleton] Instance 'SoundManager' already destroyed on application quit. Won't "
            "create again - returning null.");
        return nullptr;
    }
    if (instance_ != nullptr)
        return instance_;
    platform::Scene* scene = platform::Scene::Active();
    if (scene == nullptr)
        return nullptr;
    scene->CreateObject("SoundManager (singleton)").AddComponent<SoundManager>();
    return instance_;
}

bool SoundManager::IsValid() {
    return !applicationIsQuitting;
}

SoundManagerSettings& SoundManager::GetSettings() {
    auto& s = Settings();
    if (!s) {
        const SoundManagerSettings* asset = SoundManagerSettings::Resource();
        s.emplace(asset != nullptr ? *asset : SoundManagerSettings{});
        s->LoadSettings();
    }
    return *s;
}

void SoundManager::ResetForTesting() {
    Settings().reset();
    applicationIsQuitting = false;
    instance_ = nullptr;
    nextSoundtrackType = SoundtrackType::INTRO;
}

SoundManager::~SoundManager() {
    if (instance_ == this)
        instance_ = nullptr;
}

void SoundManager::OnCreate() {
    if (instance_ != nullptr && instance_ != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance_ = this;
    Init();
}

void SoundManager::OnDestroy() {
    // A duplicate going down must not clear the pointer to the manager in use.
    if (instance_ != this)
        return;
    instance_ = nullptr;
    // Objects going down at the quit must not bring the manager back.
    if (platform::Application::QuitRequested())
        applicationIsQuitting = true;
}

void SoundManager::Init() {
    const SoundManagerSettings* asset = SoundManagerSettings::Resource();
    if (asset == nullptr)
        Log::Warning("SoundManagerSettings not founded resources. Using default settings");
    Settings().emplace(asset != nullptr ? *asset : SoundManagerSettings{});
    SoundManagerSettings& settings = *Settings();
    settings.LoadSettings();

    // Fills one set: the table keeps the order of the settings, whose front is the first track,
    // and each clip gets its own source now. Names are the keys, so a missing clip or a repeated
    // name is skipped; two sources under one name could not be told apart.
    const auto enter = [this](const std::vector<AudioClipPtr>& clips, ClipTable& table,
                              TrackMap& tracks) {
        table.reserve(16);
        for (const AudioClipPtr& clip : clips) {
            if (clip == nullptr) {
                Log::Warning("Music: a track of the settings is missing");
                continue;
            }
            if (FindClip(table, clip->Name()) != nullptr) {
                Log::Warning("Music: track listed twice: " + clip->Name());
                continue;
            }
            table.emplace_back(clip->Name(), PreloadedClip{clip, 1});
            if (AudioSource* source = MakeMusicSource("Music:" + clip->Name(), clip))
                tracks.emplace(clip->Name(), source);
        }
    };
    enter(settings.PreloadedLoadedIntroClips, _preloadedIntroClips, _preCreatedIntroTracks);
    enter(settings.PreloadedLoadedGameplayClips, _preloadedGameplayClips,
          _preCreatedGameplayTracks);
    // NewSound refuses at kMaxSounds, so neither list outgrows this and no frame pays for a
    // reallocation.
    _sounds.reserve(kMaxSounds);
    _finished.reserve(kMaxSounds);
    _musicFadingsOut.reserve(8);
    ApplySoundsMuted();
    ApplyMusicMuted();
    ApplyMusicPitch();
    _inited = true;
}

// Makes a child object with a configured source. ConfigureMusicSource leaves the volume at zero,
// so the music volume is set after it; the other order would leave the source silent.
AudioSource* SoundManager::MakeMusicSource(const std::string& objectName,
                                           const AudioClipPtr& clip) {
    GameObject& o = scene().CreateObject(objectName, &gameObject());
    auto& source = o.AddComponent<AudioSource>();
    source.SetClip(clip);
    ConfigureMusicSource(source);
    source.SetVolume(GetSettings().GetMusicVolumeCorrected());
    return &source;
}

// Called for a new source and again by PrepareMusic before each play. The volume goes to zero so
// that a fade-in starts from silence. Reads Settings directly, so the settings must already be
// filled, as Init does first.
void SoundManager::ConfigureMusicSource(AudioSource& source) const {
    const SoundManagerSettings& settings = *Settings();
    source.SetLoop(false);
    source.SetMute(settings.GetMusicMuted());
    source.SetIgnoreListenerPause(true);  // the music plays on while the game is paused
    source.SetVolume(0.0f);
    source.SetPitch(SoundManagerSettings::SanePitch(settings.GetMusicPitch()));
    if (settings.MusicAudioMixerGroup)
        source.SetOutputGroup(*settings.MusicAudioMixerGroup);
}

const PreloadedClip* SoundManager::FindClip(const ClipTable& table, std::string_view name) const {
    for (const auto& [n, clip] : table) {
        if (n == name)
            return &clip;
    }
    return nullptr;
}

AudioSource* SoundManager::TrackSource(std::string_view name) const {
    for (const TrackMap* map : {&_preCreatedIntroTracks, &_preCreatedGameplayTracks}) {
        if (auto it = map->find(name); it != map->end())
            return it->second.Get();
    }
    return nullptr;
}

// --- music ---

void SoundManager::OnStart() {
    ScheduleFirstTrack();
    ApplySoundsMuted();
    ApplyMusicMuted();
}

// Sets nextStartTime before any early return, so CheckSoundtrack has a time to work from even when
// the intro set is empty or its first clip cannot play. With a clock at 10, a delay of 1 and a
// clip of 60 seconds, the track starts at 11 and the next is due at 71.
void SoundManager::ScheduleFirstTrack() {
    const double start = AudioMixer::Main().DspTime() + kFirstTrackDelay;
    nextStartTime = start;
    soundtrackStarted_ = true;
    if (_preloadedIntroClips.empty()) {
        Log::Warning("Music: no intro track to start with");
        return;
    }
    const auto& [name, preloaded] = _preloadedIntroClips.front();
    AudioSource* source = TrackSource(name);
    if (source == nullptr || !Playable(preloaded.clip))
        return;
    // The first track has no fade-in, but it plays at the player's music volume and pitch.
    source->SetVolume(GetSettings().GetMusicVolumeCorrected());
    source->SetPitch(SoundManagerSettings::SanePitch(GetSettings().GetMusicPitch()));
    source->PlayScheduled(start);
    nextStartTime = start + preloaded.clip->Length();
    _nextMusicName = name;
}

// Queues the next track once the clock is within kScheduleAhead of nextStartTime, so the mixer
// gets it before it is due. If kScheduleAhead were 5 and the next start 71, nothing would happen
// up to 66.
void SoundManager::CheckSoundtrack() {
    if (!soundtrackStarted_)
        return;
    const double now = AudioMixer::Main().DspTime();
    if (now <= nextStartTime - kScheduleAhead)
        return;
    // After a stall the clock can be tracks ahead: start from now instead of scheduling a
    // track in the past every frame.
    if (nextStartTime < now)
        nextStartTime = now + kStallLead;
    if (!QueueFromSet(nextSoundtrackType)) {
        // Nothing to play: look again in a while rather than every frame.
        nextStartTime = now + 2.0 * kScheduleAhead;
    }
}

bool SoundManager::QueueFromSet(SoundtrackType type) {
    const ClipTable* table = type == SoundtrackType::INTRO      ? &_preloadedIntroClips
                             : type == SoundtrackType::GAMEPLAY ? &_preloadedGameplayClips
                                                                : nullptr;
    if (table == nullptr)
        return false;
    // The track that is still playing (current, or scheduled last) is not chosen again while
    // the set has another; a set of one plays it once more.
    const auto pick = [&](bool skipCurrent, bool skipNext) {
        candidates_.clear();
        for (const auto& [name, clip] : *table) {
            if (!Playable(clip.clip) || (skipCurrent && name == _currentMusicName) ||
                (skipNext && name == _nextMusicName))
                continue;
            candidates_.push_back(&name);
        }
    };
    // The passes loosen step by step. With tracks A and B, A current through PlayMusic and B
    // scheduled last, the first pass finds nothing and the second gives A; with A alone, both
    // current and last, only the third pass finds it.
    pick(true, true);
    if (candidates_.empty())
        pick(false, true);
    if (candidates_.empty())
        pick(false, false);
    if (candidates_.empty()) {
        if (!emptySetLogged_)
            Log::Warning(type == SoundtrackType::INTRO ? "Music: the intro set has no track"
                                                       : "Music: the gameplay set has no track");
        emptySetLogged_ = true;
        return false;
    }
    emptySetLogged_ = false;
    // The choice counter goes into the seed, so two choices at the same mixer frame still get
    // different seeds.
    std::mt19937_64 random(AudioMixer::Main().FramesMixed() ^ (++choices_ * 0x9E3779B97F4A7C15ull));
    std::uniform_int_distribution<std::size_t> index(0, candidates_.size() - 1);
    const std::string name = *candidates_[index(random)];
    AudioSource* source = PrepareMusic(name, true);
    if (source == nullptr || !Playable(source->Clip()))
        return false;
    BeginFadeIn(name, *source, nextStartTime);
    source->PlayScheduled(nextStartTime);
    // Added only now, because the fade and the play call above need the start of this track. A
    // start of 71 and a length of 90 make the next start 161.
    nextStartTime += source->Clip()->Length();
    _nextMusicName = name;
    return true;
}

// Makes the named track current and returns its source with the volume at zero, for the caller to
// start; null tells the caller to start nothing. The previous track goes to the fade-out list on
// the way.
AudioSource* SoundManager::PrepareMusic(std::string_view name, bool fromSoundtrack) {
    if (name.empty()) {
        Log::Warning("Music empty or null");
        return nullptr;
    }
    // Asking for the track that already plays leaves it running. The soundtrack skips this test,
    // because a set of one has to follow itself.
    if (!fromSoundtrack && _music && name == _currentMusicName) {
        if (const AudioSource* playing = _music->Source.Get();
            playing != nullptr && playing->IsPlaying()) {
            Log::Info("Music already playing: " + std::string(name));
            return nullptr;
        }
    }
    StopCurrentMusic();
    _currentMusicName = std::string(name);

    AudioSource* source = nullptr;
    for (TrackMap* map : {&_preCreatedIntroTracks, &_preCreatedGameplayTracks}) {
        if (auto it = map->find(name); it != map->end()) {
            source = it->second.Get();
            break;
        }
    }
    if (source != nullptr && source->IsPlaying()) {
        // The track plays again while its last seconds still sound: a second source of the
        // same clip, so the end of the first is not cut off.
        auto it = _repeatTracks.find(name);
        // An entry whose object is gone has to be replaced, hence insert_or_assign; emplace would
        // keep the dead handle.
        if (it == _repeatTracks.end() || it->second.Get() == nullptr)
            it = _repeatTracks
                     .insert_or_assign(
                         std::string(name),
                         MakeMusicSource("Music:" + std::string(name) + " (again)", source->Clip()))
                     .first;
        if (AudioSource* again = it->second.Get(); again != nullptr && !again->IsPlaying())
            source = again;
    }
    if (source == nullptr) {
        // A name outside the sets: one object per name, made once.
        auto it = _namedTracks.find(name);
        if (it == _namedTracks.end() || it->second.Get() == nullptr) {
            Log::Warning("Music not in the sets: " + std::string(name));
            it = _namedTracks
                     .insert_or_assign(std::string(name),
                                       MakeMusicSource("Music:" + std::string(name), nullptr))
                     .first;
        }
        source = it->second.Get();
    }
    if (source != nullptr)
        ConfigureMusicSource(*source);
    return source;
}

// Hands the current track to the fade-out list and empties _music, so ApplyMusicVolume no longer
// reaches it. The fade starts from the volume of this moment: a track stopped at 0.3 during its
// fade-in goes down from 0.3 without a jump.
void SoundManager::StopCurrentMusic() {
    _currentMusicName.clear();
    if (!_music)
        return;
    if (AudioSource* source = _music->Source.Get()) {
        SMMusicFadingOut fading;
        fading._name = _music->_name;
        fading.Source = source;
        fading.FadingTime = GetSettings().MusicFadeTime;
        fading.StartVolume = source->Volume();
        fading.StartPitch = source->Pitch();
        _musicFadingsOut.push_back(std::move(fading));
    }
    _music.reset();
}

void SoundManager::BeginFadeIn(std::string_view name, AudioSource& source, double startTime) {
    const SoundManagerSettings& settings = GetSettings();
    SMMusic music;
    music._name = std::string(name);
    music.Source = &source;
    music.FadingTime = settings.MusicFadeTime;
    music.TargetVolume = settings.GetMusicVolumeCorrected();
    music.TargetPitch = SoundManagerSettings::SanePitch(settings.GetMusicPitch());
    music.FadingIn = true;
    music.startTime = startTime;
    _music = std::move(music);
}

// The source starts at volume zero, left by PrepareMusic, and rises in OnUpdate. nextStartTime is
// not touched, so the soundtrack still queues its next track when that is due.
void SoundManager::PlayMusic(std::string_view name) {
    SoundManager* m = Instance();
    if (m == nullptr)
        return;
    if (AudioSource* source = m->PrepareMusic(name, false)) {
        source->Play();
        m->BeginFadeIn(name, *source, AudioMixer::Main().DspTime());
    }
}

void SoundManager::StopMusic() {
    if (SoundManager* m = Instance())
        m->StopCurrentMusic();
}

bool SoundManager::IsMusicPlaying() {
    const SoundManager* m = Instance();
    if (m == nullptr || !m->_music)
        return false;
    const AudioSource* source = m->_music->Source.Get();
    return source != nullptr && source->IsPlaying();
}

std::string SoundManager::GetMusicPlaying() {
    const SoundManager* m = Instance();
    if (m == nullptr || !m->_music)
        return {};
    const AudioSource* source = m->_music->Source.Get();
    return source != nullptr && source->Clip() ? source->Clip()->Name() : std::string();
}

void SoundManager::SetMusicVolume(float v) {
    if (applicationIsQuitting)
        return;
    GetSettings().SetMusicVolume(v);
    if (SoundManager* m = Existing())
        m->ApplyMusicVolume();
}

void SoundManager::SetMusicPitch(float p) {
    if (applicationIsQuitting)
        return;
    GetSettings().SetMusicPitch(p);
    if (SoundManager* m = Existing())
        m->ApplyMusicPitch();
}

void SoundManager::SetMusicMuted(bool muted) {
    if (applicationIsQuitting)
        return;
    GetSettings().SetMusicMuted(muted);
    if (SoundManager* m = Existing())
        m->ApplyMusicMuted();
}

// --- frames ---

void SoundManager::OnUpdate() {
    const SoundManagerSettings& settings = GetSettings();
    if (settings.AutoPause) {
        const bool pause = platform::Time::TimeScale() < kAutoPauseTimeScale;
        if (platform::AudioListener::Paused() != pause)
            platform::AudioListener::SetPaused(pause);
    }
    // Unscaled time, so fades run on while the game is paused.
    const float dt = platform::Time::UnscaledDeltaTime();
    // The index moves only when an entry stays, since erase shifts the next one into its place.
    // With a start volume of 0.8, 0.5 seconds into a fade of 2, t is 0.25 and the volume 0.6. An
    // entry leaves when its time is up or its source is gone; a fade time of zero ends before the
    // division.
    for (std::size_t i = 0; i < _musicFadingsOut.size();) {
        SMMusicFadingOut& f = _musicFadingsOut[i];
        AudioSource* source = f.Source.Get();
        if (source != nullptr) {
            f.Timer += dt;
            if (f.Timer < f.FadingTime) {
                const float t = std::clamp(f.Timer / f.FadingTime, 0.0f, 1.0f);
                source->SetVolume(f.StartVolume * (1.0f - t));
                ++i;
                continue;
            }
        }
        _musicFadingsOut.erase(_musicFadingsOut.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (_music && _music->FadingIn) {
        SMMusic& m = *_music;
        m.Timer += dt;
        AudioSource* source = m.Source.Get();
        // Tested before the division, so a fade time of zero goes straight to the target volume.
        // With a target of 0.8, 0.5 seconds into a fade of 2, the volume is 0.2.
        if (m.Timer >= m.FadingTime) {
            m.FadingIn = false;
            if (source != nullptr)
                source->SetVolume(m.TargetVolume);
        } else if (source != nullptr) {
            source->SetVolume(m.TargetVolume * std::clamp(m.Timer / m.FadingTime, 0.0f, 1.0f));
        }
    }
    CheckSoundtrack();
}

void SoundManager::OnLateUpdate() {
    for (const SMSoundPtr& s : _sounds) {
        if (!s->IsAttachedToTransform)
            continue;
        const GameObject* target = s->Attach.Get();
        if (AudioSource* source = s->Source.Get(); target != nullptr && source != nullptr)
            source->transform().SetPosition(target->transform().Position());
    }
    // Finished sounds leave the list and their objects go.
    _finished.clear();
    // Collected before the erase: that drops the list's references, and the objects to destroy are
    // reached through these handles afterwards.
    for (const SMSoundPtr& s : _sounds) {
        if (IsFinished(*s))
            _finished.push_back(s);
    }
    if (_finished.empty())
        return;
    std::erase_if(_sounds, [this](const SMSoundPtr& s) { return IsFinished(*s); });
    for (const SMSoundPtr& s : _finished) {
        if (AudioSource* source = s->Source.Get())
            scene().Destroy(source->gameObject());
        s->IsValid = false;
    }
    _finished.clear();
}

// A loading sound has no clip and does not play yet, so it is tested first; otherwise OnLateUpdate
// would drop it before its clip arrived.
bool SoundManager::IsFinished(const SMSound& sound) const {
    if (sound.IsLoading)
        return false;
    const AudioSource* source = sound.Source.Get();
    // IsPlaying holds while the audio pause keeps a sound inside its clip, and only then.
    return source == nullptr || !source->IsPlaying();
}

// --- sounds ---

SMSoundPtr SoundManager::Refused(std::string_view name, bool pausable) {
    // Refusals come in bursts (a sound asked for every frame while its copies still play):
    // the handle nobody kept is reused, so a refusal costs no allocation.
    if (!refused_ || refused_.use_count() > 1) {
        refused_ = std::make_shared<SMSound>();
        refused_->Name.reserve(64);  // sound names are far shorter: a longer one grows it once
    }
    // A caller may have changed the handle before letting it go, through SetVolume or
    // AttachToObject for example, so each field goes back to its starting value.
    SMSound& r = *refused_;
    r.Name.assign(name);
    r.Source.Reset();
    r.IsLoading = false;
    r.LoadingRoutine = {};
    r.IsPossessedLoading = false;
    r.SelfVolume = 1.0f;
    r.IsAttachedToTransform = false;
    r.Attach.Reset();
    r.IsValid = false;
    r.Pausable = pausable;
    r.Spatial = false;
    return refused_;
}

// Checks the name, the copies and the total in turn, and creates an object only when these pass. A
// refusal still returns a handle, never null, so callers can chain calls on it.
SMSoundPtr SoundManager::NewSound(std::string_view name, bool pausable, bool checkDuplicates) {
    if (name.empty()) {
        Log::Warning("Sound null or empty");
        return Refused(name, pausable);
    }
    if (checkDuplicates) {
        // Sounds still loading count too, since they are in _sounds from the start. With a
        // kMaxDuplicates of 3, the fourth copy would be refused.
        const auto same = std::count_if(_sounds.begin(), _sounds.end(),
                                        [name](const SMSoundPtr& s) { return s->Name == name; });
        if (static_cast<std::size_t>(same) >= kMaxDuplicates) {
            line_.assign("Too much duplicates for sound: ").append(name);
            Log::Warning(line_);
            return Refused(name, pausable);
        }
    }
    if (_sounds.size() >= kMaxSounds) {
        Log::Warning("Too much sounds");
        return Refused(name, pausable);
    }
    auto sound = std::make_shared<SMSound>();
    sound->Name = std::string(name);
    sound->Pausable = pausable;
    const SoundManagerSettings& settings = GetSettings();
    GameObject& o = scene().CreateObject("Sound: " + sound->Name, &gameObject());
    auto& source = o.AddComponent<AudioSource>();
    if (settings.SoundAudioMixerGroup)
        source.SetOutputGroup(*settings.SoundAudioMixerGroup);
    // A muted sound is still made and runs silently, so ApplySoundsMuted can bring it back in the
    // middle.
    source.SetMute(settings.GetSoundMuted());
    source.SetVolume(settings.GetSoundVolumeCorrected());
    source.SetIgnoreListenerPause(!pausable);
    sound->Source = &source;
    sound->IsValid = true;
    _sounds.push_back(sound);
    return sound;
}

SMSoundPtr SoundManager::PlayClip(const AudioClipPtr& clip, bool pausable) {
    SoundManager* m = Instance();
    if (m == nullptr) {
        auto refused = std::make_shared<SMSound>();
        refused->Name = clip ? clip->Name() : std::string();
        return refused;
    }
    if (clip == nullptr) {
        Log::Warning("Sound clip missing");
        return m->Refused({}, pausable);
    }
    // Clips passed directly are not checked for duplicates; only kMaxSounds limits them.
    SMSoundPtr sound = m->NewSound(clip->Name(), pausable, false);
    if (AudioSource* source = sound->Source.Get()) {
        source->SetClip(clip);
        source->Play();
    }
    return sound;
}

SMSoundPtr SoundManager::PlayByName(std::string_view name, bool pausable,
                                    const std::shared_ptr<const platform::AudioBundle>& bundle) {
    SoundManager* m = Instance();
    if (m == nullptr) {
        auto refused = std::make_shared<SMSound>();
        refused->Name = std::string(name);
        return refused;
    }
    SMSoundPtr sound = m->NewSound(name, pausable, true);
    if (sound->IsValid)
        m->PlayNamed(sound, name, bundle);
    return sound;
}

SMSoundPtr SoundManager::PlaySound(const AudioClipPtr& clip) {
    return PlayClip(clip, true);
}
SMSoundPtr SoundManager::PlaySoundUI(const AudioClipPtr& clip) {
    return PlayClip(clip, false);
}
SMSoundPtr SoundManager::PlaySound(std::string_view name) {
    return PlayByName(name, true, nullptr);
}
SMSoundPtr SoundManager::PlaySoundUI(std::string_view name) {
    return PlayByName(name, false, nullptr);
}
SMSoundPtr SoundManager::PlaySound(std::string_view name,
                                   const std::shared_ptr<const platform::AudioBundle>& bundle) {
    return PlayByName(name, true, bundle);
}
SMSoundPtr SoundManager::PlaySoundUI(std::string_view name,
                                     const std::shared_ptr<const platform::AudioBundle>& bundle) {
    return PlayByName(name, false, bundle);
}

void SoundManager::PlayNamed(const SMSoundPtr& sound, std::string_view name,
                             const std::shared_ptr<const platform::AudioBundle>& bundle) {
    // A preloaded clip starts within this call and the bundle is not looked at; other names wait
    // for LoadAndPlay.
    if (auto it = _preloadedClips.find(name); it != _preloadedClips.end()) {
        if (AudioSource* source = sound->Source.Get()) {
            source->SetClip(it->second.clip);
            source->Play();
        }
        return;
    }
    sound->IsLoading = true;
    sound->LoadingRoutine = StartRoutine(LoadAndPlay(sound, std::string(name), bundle));
}

// The parameters are values because the routine outlives the call that started it: a view or a
// reference could dangle by the first resume.
platform::Routine SoundManager::LoadAndPlay(SMSoundPtr sound, std::string name,
                                            std::shared_ptr<const platform::AudioBundle> bundle) {
    sound->IsLoading = true;
    // One load runs at a time; the others wait here frame by frame. The flag is taken right after
    // the wait with no co_await in between, so two waiting routines do not both go on.
    while (_loadingInProgress)
        co_await platform::NextFrame{};
    _loadingInProgress = true;
    sound->IsPossessedLoading = true;
    const auto request = bundle ? bundle->LoadClipAsync(name)
                                : platform::AudioClipLoader::Main().LoadAsync("Sounds/" + name);
    while (!request->IsDone())
        co_await platform::NextFrame{};
    _loadingInProgress = false;
    sound->IsPossessedLoading = false;
    if (!request->Clip())
        Log::Warning("Sound not loaded: " + name);
    // After a failed load nothing plays, so clearing this lets OnLateUpdate remove the sound.
    sound->IsLoading = false;
    // Looked up only after the waits, as the object may have gone in the meantime.
    AudioSource* source = sound->Source.Get();
    if (source != nullptr && request->Clip()) {
        source->SetClip(request->Clip());
        source->Play();
    }
}

void SoundManager::PlaySoundWithDelay(std::string_view name, float delay, bool pausable) {
    SoundManager* m = Instance();
    if (m == nullptr)
        return;
    // A delay that is not a number would never count down.
    m->StartRoutine(m->PlayLater(std::string(name), std::isfinite(delay) ? delay : 0.0f, pausable));
}

// Takes off the current frame's time before each wait. A delay of 0.05 at 0.02 per frame goes
// 0.03, 0.01, -0.01 and plays after three waits; zero or less plays without waiting. Pausable
// sounds count in scaled time, so they stand still at a time scale of zero.
platform::Routine SoundManager::PlayLater(std::string name, float delay, bool pausable) {
    float countdown = delay;
    while (countdown > 0.0f) {
        countdown -= pausable ? platform::Time::DeltaTime() : platform::Time::UnscaledDeltaTime();
        co_await platform::NextFrame{};
    }
    if (pausable)
        PlaySound(name);
    else
        PlaySoundUI(name);
}

// Leaves the sound in _sounds, where OnLateUpdate removes it, so StopAllPausableSounds can call
// this while looping over the list.
void SoundManager::Stop(SMSound& sound) {
    if (sound.IsLoading) {
        StopRoutine(sound.LoadingRoutine);
        // The cancelled routine does not reach the line that releases the flag, so it is released
        // here; otherwise later loads would go on waiting. A sound that was only waiting its turn
        // must not release another's flag.
        if (sound.IsPossessedLoading) {
            _loadingInProgress = false;
            sound.IsPossessedLoading = false;
        }
        sound.IsLoading = false;
    } else if (AudioSource* source = sound.Source.Get()) {
        source->Stop();
    }
}

// Loads within the call and counts requests: two calls for one name give one entry at level 2. A
// failed load stores nothing, so a later call tries again.
void SoundManager::LoadSound(std::string_view name) {
    SoundManager* m = Instance();
    if (m == nullptr)
        return;
    if (auto it = m->_preloadedClips.find(name); it != m->_preloadedClips.end()) {
        ++it->second.level;
        return;
    }
    if (AudioClipPtr clip = platform::AudioClipLoader::Main().Load("Sounds/" + std::string(name)))
        m->_preloadedClips.emplace(std::string(name), PreloadedClip{std::move(clip), 1});
}

void SoundManager::UnloadSound(std::string_view name, bool force) {
    if (applicationIsQuitting)
        return;
    SoundManager* m = Existing();
    if (m == nullptr)
        return;
    auto it = m->_preloadedClips.find(name);
    if (it == m->_preloadedClips.end())
        return;
    // From level 2, the first call goes down to 1 and the second erases the entry; force erases it
    // at any level.
    if (it->second.level < 2 || force)
        m->_preloadedClips.erase(it);
    else
        --it->second.level;
}

// Does nothing under AutoPause, where OnUpdate sets the listener from the time scale and would
// undo it.
void SoundManager::Pause() {
    if (Instance() != nullptr && !GetSettings().AutoPause)
        platform::AudioListener::SetPaused(true);
}

void SoundManager::UnPause() {
    if (Instance() != nullptr && !GetSettings().AutoPause)
        platform::AudioListener::SetPaused(false);
}

void SoundManager::StopAllPausableSounds() {
    SoundManager* m = Instance();
    if (m == nullptr)
        return;
    for (const SMSoundPtr& s : m->_sounds) {
        if (s->Pausable)
            m->Stop(*s);
    }
}

void SoundManager::SetSoundVolume(float v) {
    if (applicationIsQuitting)
        return;
    GetSettings().SetSoundVolume(v);
    if (SoundManager* m = Existing())
        m->ApplySoundVolume();
}

void SoundManager::SetSoundMuted(bool muted) {
    if (applicationIsQuitting)
        return;
    GetSettings().SetSoundMuted(muted);
    if (SoundManager* m = Existing())
        m->ApplySoundsMuted();
}

// --- applying the settings ---

void SoundManager::ForEachMusicSource(const std::function<void(AudioSource&)>& f) const {
    // These four maps together hold the music sources, so tracks that are fading out are reached
    // too.
    for (const TrackMap* map :
         {&_preCreatedIntroTracks, &_preCreatedGameplayTracks, &_repeatTracks, &_namedTracks}) {
        for (const auto& [name, handle] : *map) {
            if (AudioSource* source = handle.Get())
                f(*source);
        }
    }
}

// Mutes both the sources and the exposed mixer parameter, since the mixer may lack the parameter.
// Sources made later take the state in ConfigureMusicSource.
void SoundManager::ApplyMusicMuted() {
    const bool muted = GetSettings().GetMusicMuted();
    ForEachMusicSource([muted](AudioSource& s) { s.SetMute(muted); });
    SetExposed("MusicVolume", muted ? kMutedDb : kMusicOnDb);
}

void SoundManager::ApplySoundsMuted() {
    const bool muted = GetSettings().GetSoundMuted();
    for (const SMSoundPtr& s : _sounds) {
        if (AudioSource* source = s->Source.Get())
            source->SetMute(muted);
    }
    SetExposed("SoundsVolume", muted ? kMutedDb : kSoundsOnDb);
}

// The mixer gets the reciprocal, so a pitch of 0.5 sends 2. The division needs a pitch other than
// zero, which is why the value goes through SanePitch first.
void SoundManager::ApplyMusicPitch() {
    const float pitch = SoundManagerSettings::SanePitch(GetSettings().GetMusicPitch());
    ForEachMusicSource([pitch](AudioSource& s) { s.SetPitch(pitch); });
    if (_music)
        _music->TargetPitch = pitch;
    SetExposed("pitchBend", 1.0f / pitch);
}

// Ends a fade-in, because the next OnUpdate would otherwise put the volume back to a faded value.
// Tracks fading out keep going from their own start volume.
void SoundManager::ApplyMusicVolume() {
    if (!_music)
        return;
    _music->FadingIn = false;
    _music->TargetVolume = GetSettings().GetMusicVolumeCorrected();
    if (AudioSource* source = _music->Source.Get())
        source->SetVolume(_music->TargetVolume);
}

// Keeps each sound's own share: a SelfVolume of 0.5 under a corrected volume of 0.6 gives 0.3. The
// source's volume is worked out afresh and not scaled, so repeated calls do not add up.
void SoundManager::ApplySoundVolume() {
    const float corrected = GetSettings().GetSoundVolumeCorrected();
    for (const SMSoundPtr& s : _sounds) {
        if (AudioSource* source = s->Source.Get())
            source->SetVolume(s->SelfVolume * corrected);
    }
}

}  // namespace game
