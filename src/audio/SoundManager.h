#pragma once
// The game's single owner of music and one-shot sounds, reached through static operations.
//
// Music: two sets of tracks (intro for the menus and the pause, gameplay for running) play
// back to back without a gap: one second before the scheduled track ends, the next one is
// taken from the set QueueNextMusic named and scheduled on the audio clock to start on the
// exact frame the previous one ends. A set change therefore lands on a track boundary. The
// random choice never takes the track that plays; a set of one clip plays it again (on a
// second source, so the end of the first is not cut), an empty set queues nothing. After a
// stall (the clock past the next start) the next track starts from now, and a clip without
// samples is never chosen.
//
// Sounds: PlaySound and its variants make one object per sound under the manager. At most
// kMaxSounds live at once and kMaxDuplicates of one name; each refusal is a log line and an
// invalid handle. A sound leaves the live list (and its object goes) in the after-frame step
// once it is finished: not loading and no longer inside its clip. The audio pause holds a
// pausable sound only while it is inside its clip, so finished sounds never pile up while
// the game is paused.
//
// Settings: volumes, mutes and the music pitch are kept by SoundManagerSettings and applied
// to every music source, every live sound and the mixer's exposed parameters "MusicVolume",
// "SoundsVolume" and "pitchBend". The music mute follows one flag (the settings' music
// mute, which the game's music switch sets) for every music source and the mixer.
//
// The first use creates the manager (an object "SoundManager (singleton)" in the active
// scene) unless the scene holds one. Once the application quits, Instance is null (with a
// warning) and every static call does nothing. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/PreloadedClip.h"
#include "audio/SMMusic.h"
#include "audio/SMMusicFadingOut.h"
#include "audio/SMSound.h"
#include "audio/SoundManagerSettings.h"
#include "audio/SoundtrackType.h"
#include "platform/audio/AudioBundle.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

namespace game {

class SoundManager : public platform::Component {
public:
    static constexpr std::size_t kMaxSounds = 17;
    static constexpr std::size_t kMaxDuplicates = 9;
    static constexpr double kFirstTrackDelay = 3.5;  // audio-clock seconds after the first frame
    static constexpr double kScheduleAhead = 1.0;    // the next track is chosen this early
    static constexpr float kAutoPauseTimeScale = 0.1f;
    static constexpr float kMutedDb = -80.0f;
    static constexpr float kMusicOnDb = 0.0f;
    static constexpr float kSoundsOnDb = 9.8f;

    // --- singleton ---

    // The manager, created when there is none; null (with a warning) after the quit, or when
    // there is no scene to put it in.
    static SoundManager* Instance();
    // False once the application quits.
    static bool IsValid();
    // The manager if there is one; never creates it.
    static SoundManager* Existing() { return instance_; }

    // The settings in use (loaded from the preferences store on first use).
    static SoundManagerSettings& GetSettings();

    // --- music ---

    // Which set the next scheduled track is taken from; the present track plays on.
    static void QueueNextMusic(SoundtrackType type) { nextSoundtrackType = type; }
    static SoundtrackType NextSoundtrackType() { return nextSoundtrackType; }
    // Starts the named track now with a fade-in (the soundtrack's schedule is left alone).
    static void PlayMusic(std::string_view name);
    // Fades out the current track and forgets it.
    static void StopMusic();
    static bool IsMusicPlaying();
    // The clip name of the current track, empty when there is none.
    static std::string GetMusicPlaying();
    static void SetMusicVolume(float v);
    static void SetMusicPitch(float p);
    static void SetMusicMuted(bool muted);
    static float GetMusicVolume() { return GetSettings().GetMusicVolume(); }
    static bool GetMusicMuted() { return GetSettings().GetMusicMuted(); }

    // --- sounds ---

    // Pausable; the UI variants play on through the audio pause.
    static SMSoundPtr PlaySound(const platform::AudioClipPtr& clip);
    static SMSoundPtr PlaySoundUI(const platform::AudioClipPtr& clip);
    static SMSoundPtr PlaySound(std::string_view name);
    static SMSoundPtr PlaySoundUI(std::string_view name);
    // A clip not preloaded is loaded by name from the bundle.
    static SMSoundPtr PlaySound(std::string_view name,
                                const std::shared_ptr<const platform::AudioBundle>& bundle);
    static SMSoundPtr PlaySoundUI(std::string_view name,
                                  const std::shared_ptr<const platform::AudioBundle>& bundle);
    // Plays by name after delay seconds (scaled game time when pausable, else real time); a
    // delay of 0 plays in the same frame.
    static void PlaySoundWithDelay(std::string_view name, float delay, bool pausable);
    // Loads "Sounds/<name>" now and keeps it; a second load counts up.
    static void LoadSound(std::string_view name);
    // Forgets a preloaded sound whose count is below 2, or any when forced.
    static void UnloadSound(std::string_view name, bool force);
    // With AutoPause off: the audio pause on or off. With AutoPause on the time scale
    // decides and these do nothing.
    static void Pause();
    static void UnPause();
    static void StopAllPausableSounds();
    static void SetSoundVolume(float v);
    static void SetSoundMuted(bool muted);
    static float GetSoundVolume() { return GetSettings().GetSoundVolume(); }
    static bool GetSoundMuted() { return GetSettings().GetSoundMuted(); }

    // Stops one sound (a loading one stops loading).
    void Stop(SMSound& sound);

    // --- state, for the game's tests and tools ---

    std::size_t LiveSounds() const { return _sounds.size(); }
    const std::vector<SMSoundPtr>& Sounds() const { return _sounds; }
    double NextStartTime() const { return nextStartTime; }
    const std::string& NextMusicName() const { return _nextMusicName; }
    const std::string& CurrentMusicName() const { return _currentMusicName; }
    const SMMusic* Music() const { return _music ? &*_music : nullptr; }
    // The source of a track of the sets (the first of its two when a set repeats it).
    platform::AudioSource* TrackSource(std::string_view name) const;

    // Forgets the manager, the settings and the quit (tests; a new store was installed).
    static void ResetForTesting();

    ~SoundManager() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    using ClipTable = std::vector<std::pair<std::string, PreloadedClip>>;
    using TrackMap = std::map<std::string, platform::Handle<platform::AudioSource>, std::less<>>;

    void Init();
    void ScheduleFirstTrack();
    void CheckSoundtrack();
    bool QueueFromSet(SoundtrackType type);
    // The source for a track, configured; null when refused (logged). `again`: the set
    // plays the current track once more.
    platform::AudioSource* PrepareMusic(std::string_view name, bool fromSoundtrack);
    void StopCurrentMusic();
    void BeginFadeIn(std::string_view name, platform::AudioSource& source, double startTime);
    void ConfigureMusicSource(platform::AudioSource& source) const;
    platform::AudioSource* MakeMusicSource(const std::string& objectName,
                                           const platform::AudioClipPtr& clip);
    const PreloadedClip* FindClip(const ClipTable& table, std::string_view name) const;

    SMSoundPtr Refused(std::string_view name, bool pausable);
    SMSoundPtr NewSound(std::string_view name, bool pausable, bool checkDuplicates);
    void PlayNamed(const SMSoundPtr& sound, std::string_view name,
                   const std::shared_ptr<const platform::AudioBundle>& bundle);
    static SMSoundPtr PlayByName(std::string_view name, bool pausable,
                                 const std::shared_ptr<const platform::AudioBundle>& bundle);
    static SMSoundPtr PlayClip(const platform::AudioClipPtr& clip, bool pausable);
    platform::Routine LoadAndPlay(SMSoundPtr sound, std::string name,
                                  std::shared_ptr<const platform::AudioBundle> bundle);
    platform::Routine PlayLater(std::string name, float delay, bool pausable);
    bool IsFinished(const SMSound& sound) const;

    void ApplyMusicMuted();
    void ApplySoundsMuted();
    void ApplyMusicPitch();
    void ApplyMusicVolume();
    void ApplySoundVolume();
    void ForEachMusicSource(const std::function<void(platform::AudioSource&)>& f) const;

    static inline SoundManager* instance_ = nullptr;
    static inline bool applicationIsQuitting = false;
    static inline SoundtrackType nextSoundtrackType = SoundtrackType::INTRO;

    bool _inited = false;
    TrackMap _preCreatedIntroTracks;
    TrackMap _preCreatedGameplayTracks;
    TrackMap _repeatTracks;  // the second source of a track a set plays twice in a row
    TrackMap _namedTracks;   // "Music:<name>" objects for names outside the sets
    std::vector<SMSoundPtr> _sounds;
    std::vector<SMSoundPtr> _finished;  // kept between frames so the sweep does not allocate
    ClipTable _preloadedIntroClips;
    ClipTable _preloadedGameplayClips;
    std::map<std::string, PreloadedClip, std::less<>> _preloadedClips;
    std::optional<SMMusic> _music;
    std::string _currentMusicName;
    std::string _nextMusicName;
    double nextStartTime = 0.0;
    bool soundtrackStarted_ = false;
    std::vector<SMMusicFadingOut> _musicFadingsOut;
    bool _loadingInProgress = false;
    std::uint64_t choices_ = 0;
    bool emptySetLogged_ = false;
    SMSoundPtr refused_;  // the invalid handle handed out last, reused once let go of
    std::string line_;    // log lines built without allocating
    std::vector<const std::string*> candidates_;  // reused by every choice
};

}  // namespace game
