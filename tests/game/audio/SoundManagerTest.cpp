/*
 * Tests the sound manager from its settings through to the mixed samples. The fixture installs
 * in-memory preferences, a fresh scene and a driver whose hook delivers loaded clips and mixes one
 * frame of audio, so sound time moves on with game frames and a test can work out the sample on
 * which a track must start. Tests fill the settings asset first, then call Make, run frames, and
 * look at the recorded left channel, the mixer's values, the live sounds or the log. The manager,
 * the main mixer and the preferences are global, so SetUp and TearDown reset them in a fixed
 * order.
 */
#include "audio/SoundManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/GameSettings.h"
#include "platform/app/Application.h"
#include "platform/app/FrameDriver.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace game {
namespace {

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::AudioMixer;
using platform::Preferences;

constexpr int kRate = 48000;
// 48000 / 60 is exactly 800, so 60 frames are one second of audio with no rounding drift.
constexpr std::size_t kFramesPerFrame = kRate / 60;  // one game frame of audio

// Every sample has the same value, so a recorded sample tells which track it came from: 8000 comes
// out as 8000 / 32768, a fraction that a float holds exactly.
AudioClipPtr Constant(std::string name, std::size_t frames, std::int16_t value) {
    return AudioClip::FromPcm16(std::move(name), 1, kRate,
                                std::vector<std::int16_t>(frames, value));
}

// A scene with the sound manager, driven at 60 Hz; each frame mixes that frame's audio on
// the main mixer and keeps the left channel, so boundaries can be measured in samples.
class SoundManagerTest : public ::testing::Test {
protected:
    // Also called by hand in the middle of a test, so it must put every member back to its start,
    // including the recording and the log.
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        platform::Time::Reset();
        platform::Application::ResetForTesting();
        // The memory store goes in before the manager is reset, so settings read afterwards come
        // from an empty store and not from the user's own. The previous store is kept for
        // TearDown.
        previousPrefs = Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        SoundManager::ResetForTesting();
        AudioMixer::Main().SetListenerPaused(false);
        asset = SoundManagerSettings{};
        asset.UseMixerGroups(AudioMixer::Main());
        asset.MusicFadeTime = 0.0001f;  // levels stay flat, so samples tell tracks apart
        out.clear();
        log.Clear();
        scene = std::make_unique<platform::Scene>();
        driver = std::make_unique<platform::FrameDriver>(*scene, clock);
        // Runs once in every frame. Finished loads are delivered before the mix. The buffer is
        // interleaved stereo, 1600 floats for 800 frames, and the even entries are the left
        // channel.
        driver->AddHook(platform::FramePhase::Queued, [this] {
            platform::AudioClipLoader::Main().DeliverCompleted();
            buffer.assign(2 * kFramesPerFrame, 0.0f);
            AudioMixer::Main().Mix(buffer);
            for (std::size_t i = 0; i < kFramesPerFrame; ++i)
                out.push_back(buffer[2 * i]);
        });
    }
    void TearDown() override {
        // The driver refers to the scene and goes first. The scene then takes the manager with it,
        // and only after that are the global state and the preferences replaced.
        driver.reset();
        scene.reset();
        SoundManagerSettings::SetResource(std::nullopt);
        SoundManager::ResetForTesting();
        AudioMixer::Main().SetListenerPaused(false);
        platform::Time::SetTimeScale(1.0f);
        Preferences::Install(std::move(previousPrefs));
        platform::Log::SetConsoleEnabled(true);
    }

    // The asset becomes the settings resource here, so tests set its clips and fade time before
    // the call. The component registers itself as it is added, which is why Existing can be used
    // without running a frame.
    SoundManager& Make() {
        SoundManagerSettings::SetResource(asset);
        scene->CreateObject("SoundManager").AddComponent<SoundManager>();
        manager = SoundManager::Existing();
        return *manager;
    }
    void Frames(std::size_t n) { driver->RunFrames(n); }
    // Frames until the loader's thread has read the file (bounded).
    void WhileLoading(const SMSound& sound) {
        // Each round sleeps to give the loader's thread time and runs a frame, because the
        // delivery happens in the frame hook. Game and audio time move on as well, by 800 samples
        // a round.
        for (int i = 0; i < 5000 && sound.IsLoading; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        ASSERT_FALSE(sound.IsLoading);
    }
    // The audio frame index of the clock now.
    std::uint64_t Now() const { return AudioMixer::Main().FramesMixed(); }

    // Empty after SetUp if no store was installed before; TearDown hands it back either way.
    std::unique_ptr<platform::PreferencesStore> previousPrefs;
    std::unique_ptr<platform::Scene> scene;
    platform::FixedStepClock clock{1.0 / 60.0};
    std::unique_ptr<platform::FrameDriver> driver;
    SoundManagerSettings asset;
    SoundManager* manager = nullptr;
    std::vector<float> buffer;
    std::vector<float> out;  // left channel since the fixture began
    platform::LogCapture log;
};

TEST_F(SoundManagerTest, FirstStartHasDefaultSettingsAndTheFirstIntroTrackAfterThreeAndAHalf) {
    asset.PreloadedLoadedIntroClips = {Constant("a", kRate, 8000), Constant("b", kRate, 16000)};
    SoundManager& m = Make();
    EXPECT_EQ(SoundManager::GetMusicVolume(), 1.0f);
    EXPECT_EQ(SoundManager::GetSoundVolume(), 1.0f);
    EXPECT_EQ(SoundManager::GetSettings().GetMusicPitch(), 1.0f);
    EXPECT_FALSE(SoundManager::GetMusicMuted());
    EXPECT_FALSE(SoundManager::GetSoundMuted());
    const std::uint64_t before = Now();
    Frames(1);  // the first frame mixes its audio before the manager's start
    // 800 samples for the first frame and 168000 for 3.5 s put the start 168800 samples after
    // "before".
    const std::uint64_t start = before + kFramesPerFrame + 3 * kRate + kRate / 2;
    // The next start is already the end of "a", one second or 48000 samples later, as tracks are
    // laid end to end.
    EXPECT_DOUBLE_EQ(m.NextStartTime(), static_cast<double>(start + kRate) / kRate);
    EXPECT_EQ(m.NextMusicName(), "a");
    EXPECT_TRUE(m.CurrentMusicName().empty()) << "the first track is not the current one";
    Frames(4 * 60);
    // The recording began at "before", so a clock value minus "before" is an index into it.
    const std::size_t first = static_cast<std::size_t>(start - before);
    EXPECT_EQ(out[first - 1], 0.0f);
    EXPECT_EQ(out[first], 8000.0f / 32768.0f);
}

TEST_F(SoundManagerTest, TracksJoinOnTheExactSampleAndTheQueuedSetStartsAtTheBoundary) {
    asset.PreloadedLoadedIntroClips = {Constant("intro1", kRate, 4000),
                                       Constant("intro2", kRate / 2 * 3, 6000)};
    asset.PreloadedLoadedGameplayClips = {Constant("game1", kRate, 12000),
                                          Constant("game2", kRate * 2, 14000)};
    SoundManager& m = Make();
    const std::uint64_t before = Now();
    Frames(1);
    const std::uint64_t firstStart = before + kFramesPerFrame + 3 * kRate + kRate / 2;
    // Into the first track, past the moment the second intro track is queued.
    Frames(4 * 60);
    ASSERT_EQ(m.CurrentMusicName(), "intro2");
    // "intro2" is scheduled by now, so the change of set can only take effect after it: 216800 +
    // 72000 = 288800.
    SoundManager::QueueNextMusic(SoundtrackType::GAMEPLAY);
    Frames(8 * 60);
    const std::size_t boundary1 = static_cast<std::size_t>(firstStart + kRate - before);
    const std::size_t boundary2 = boundary1 + kRate / 2 * 3;
    ASSERT_GT(out.size(), boundary2 + 10);
    EXPECT_EQ(out[boundary1 - 1], 4000.0f / 32768.0f);
    EXPECT_EQ(out[boundary1], 6000.0f / 32768.0f);
    EXPECT_EQ(out[boundary2 - 1], 6000.0f / 32768.0f);
    // Either gameplay track may be picked first, so 12000 and 14000 are both accepted.
    EXPECT_GE(out[boundary2], 12000.0f / 32768.0f) << "a gameplay track follows the intro";
    for (std::size_t i = firstStart - before; i < out.size(); ++i)
        ASSERT_NE(out[i], 0.0f) << "a gap at sample " << i;
    EXPECT_EQ(AudioMixer::Main().GetFloat("MusicVolume"), 0.0f);
}

TEST_F(SoundManagerTest, TheNextTrackFadesInFromItsSchedulingAndTheLastOneFadesOut) {
    // The fade of 2 s is longer than the one second between scheduling and start, so it is half
    // done at the boundary between two tracks.
    asset.MusicFadeTime = 2.0f;
    asset.PreloadedLoadedIntroClips = {Constant("a", kRate * 3, 4000),
                                       Constant("b", kRate * 3, 5000)};
    SoundManager& m = Make();
    Frames(1);
    // The first track (not a current one, so it has no fade-out) ends 6.5 s in; "b" follows,
    // and one second before its end, 9.5 s in, "a" is scheduled and "b" starts to fade.
    int frames = 1;
    // The limit of 20 s lets a manager that never changes track fail the check below and not hang
    // the test.
    while (m.CurrentMusicName() != "b" && frames < 20 * 60) {
        Frames(1);
        ++frames;
    }
    while (m.CurrentMusicName() != "a" && frames < 20 * 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(m.CurrentMusicName(), "a");
    // One frame moves a 2 s fade by about 0.008, so the tolerance allows for two frames.
    EXPECT_NEAR(m.TrackSource("a")->Volume(), 0.0f, 0.02f);
    EXPECT_NEAR(m.TrackSource("b")->Volume(), 1.0f, 0.02f);
    Frames(60);  // "a" starts now, "b" has ended
    EXPECT_NEAR(m.TrackSource("a")->Volume(), 0.5f, 0.02f) << "half way through its fade-in";
    EXPECT_NEAR(m.TrackSource("b")->Volume(), 0.5f, 0.02f) << "half way through its fade-out";
    // "b" was scheduled to end one second into its fade, so it stops at half volume; the fade does
    // not cut it short.
    EXPECT_FALSE(m.TrackSource("b")->IsPlaying()) << "the old track played to its end";
    // The second half of the fade takes 60 frames, and one more makes sure that it has reached
    // exactly 1.
    Frames(61);
    EXPECT_EQ(m.TrackSource("a")->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, AnAttachedSoundFollowsItsObjectAfterEveryFrame) {
    Make();
    Frames(1);
    platform::GameObject& dog = scene->CreateObject("dog");
    const SMSoundPtr s = SoundManager::PlaySound(Constant("bark", kRate, 1000));
    s->AttachToObject(&dog);
    // The object moves after the sound was attached, so a position copied only once at the
    // attachment would fail.
    dog.transform().SetPosition({2, 3, 0});
    Frames(1);
    EXPECT_EQ(s->Source->transform().Position().x, 2.0f);
    EXPECT_EQ(s->Source->transform().Position().y, 3.0f);
    s->SetVolume(0.5f);
    EXPECT_EQ(s->Source->Volume(), 0.5f);
    SoundManager::SetSoundVolume(0.5f);
    EXPECT_EQ(s->Source->Volume(), 0.25f) << "its own factor times the sound volume";
}

TEST_F(SoundManagerTest, TheTrackThatPlaysIsNeverChosenNextAndASetOfOneRepeatsWithoutACut) {
    struct Case {
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{{"a", "b"}}, Case{{"a", "b", "c"}}, Case{{"only"}}}) {
        SCOPED_TRACE(c.names.size());
        // A fresh manager is needed for every set, so the fixture is taken down and set up again
        // inside the loop. References from the round before are dead after this.
        TearDown();
        SetUp();
        asset.PreloadedLoadedIntroClips.clear();
        for (std::size_t i = 0; i < c.names.size(); ++i)
            asset.PreloadedLoadedIntroClips.push_back(
                Constant(c.names[i], kRate / 2 * 3, static_cast<std::int16_t>(3000 + 1000 * i)));
        SoundManager& m = Make();
        Frames(1);
        std::vector<std::string> order{m.NextMusicName()};
        // One frame has been recorded, so sound is expected from 800 + 168000 = 168800 on.
        const std::size_t soundFrom = out.size() + 3 * kRate + kRate / 2;
        for (int f = 0; f < 60 * 14; ++f) {
            Frames(1);
            // With several tracks a name is added only when it changes, so a repeated track makes
            // the list shorter, and the length check below depends on that. A set of one adds its
            // name in every frame and is checked only for gaps.
            if (m.NextMusicName() != order.back() || c.names.size() == 1)
                order.push_back(m.NextMusicName());
        }
        if (c.names.size() > 1) {
            // In 14 s the 1.5 s tracks, scheduled one second ahead from 4 s on, give about eight
            // names.
            ASSERT_GE(order.size(), 7u);
            for (std::size_t i = 1; i < order.size(); ++i)
                EXPECT_NE(order[i], order[i - 1]) << "track " << i;
        }
        for (std::size_t i = soundFrom; i < out.size(); ++i)
            ASSERT_NE(out[i], 0.0f) << "a gap at sample " << i;
    }
}

TEST_F(SoundManagerTest, EmptySetsAndMissingClipsQueueNothingAndSayWhy) {
    asset.PreloadedLoadedIntroClips = {nullptr};
    SoundManager& m = Make();
    // Ten seconds go well past the 3.5 s start. The missing set must be reported once and not in
    // each of the 600 frames.
    Frames(10 * 60);
    EXPECT_TRUE(log.Contains("Music: a track of the settings is missing"));
    EXPECT_TRUE(log.Contains("Music: no intro track to start with"));
    EXPECT_EQ(log.CountContaining("Music: the intro set has no track"), 1u) << "said once";
    EXPECT_TRUE(m.NextMusicName().empty());
    for (float s : out)
        ASSERT_EQ(s, 0.0f);
}

TEST_F(SoundManagerTest, AfterAStallTheNextTrackStartsFromNowOnce) {
    asset.PreloadedLoadedIntroClips = {Constant("a", kRate, 4000), Constant("b", kRate, 5000),
                                       Constant("c", kRate, 6000)};
    SoundManager& m = Make();
    Frames(5 * 60);
    // The audio ran on for ten seconds while no frame came.
    std::vector<float> stall(2 * 10 * kRate);
    AudioMixer::Main().Mix(stall);
    const std::string before = m.NextMusicName();
    Frames(1);
    const double now = AudioMixer::Main().DspTime();
    // The planned start is now seconds in the past. Catching up track by track would schedule
    // several at once or leave the next start behind the clock; one track of 1 s from now puts it
    // ahead.
    EXPECT_GT(m.NextStartTime(), now + 0.5) << "one track scheduled from now, not in the past";
    EXPECT_NE(m.NextMusicName(), before);
    const double scheduled = m.NextStartTime();
    Frames(1);
    // A second frame must leave the plan alone, which shows that the manager has caught up and is
    // not scheduling again and again.
    EXPECT_EQ(m.NextStartTime(), scheduled) << "no track per frame";
    int playing = 0;
    for (const char* name : {"a", "b", "c"})
        playing += m.TrackSource(name)->IsPlaying() ? 1 : 0;
    EXPECT_EQ(playing, 1);
}

TEST_F(SoundManagerTest, MuteAndPitchReachEveryTrackAndTheMixer) {
    asset.PreloadedLoadedIntroClips = {Constant("a", kRate, 4000), Constant("b", kRate, 5000)};
    asset.PreloadedLoadedGameplayClips = {Constant("g", kRate, 4000)};
    SoundManager& m = Make();
    Frames(1);
    GameSettings::SetMusic(false);
    // -80 is the mixer level for muted music and 0 the normal one. The sources are muted as well,
    // including "g", whose set is not playing.
    EXPECT_EQ(AudioMixer::Main().GetFloat("MusicVolume"), -80.0f);
    for (const char* name : {"a", "b", "g"})
        EXPECT_TRUE(m.TrackSource(name)->Mute()) << name;
    GameSettings::SetMusic(true);
    EXPECT_EQ(AudioMixer::Main().GetFloat("MusicVolume"), 0.0f);
    EXPECT_FALSE(m.TrackSource("g")->Mute());

    struct Case {
        float asked, pitch;
    };
    // Pitch is held between 0.5 and 2: 0 and -1 become 0.5, 9 becomes 2, and 1.5 is kept.
    for (const Case c : {Case{0.0f, 0.5f}, Case{1.5f, 1.5f}, Case{9.0f, 2.0f}, Case{-1.0f, 0.5f}}) {
        SCOPED_TRACE(c.asked);
        SoundManager::SetMusicPitch(c.asked);
        EXPECT_EQ(SoundManager::GetSettings().GetMusicPitch(), c.pitch);
        for (const char* name : {"a", "b", "g"})
            EXPECT_EQ(m.TrackSource(name)->Pitch(), c.pitch) << name;
        // The mixer gets the inverse, so a pitch of 0.5 sets 2 and a pitch of 2 sets 0.5.
        EXPECT_FLOAT_EQ(*AudioMixer::Main().GetFloat("pitchBend"), 1.0f / c.pitch);
    }
    SoundManager::SetSoundMuted(true);
    EXPECT_EQ(AudioMixer::Main().GetFloat("SoundsVolume"), -80.0f);
    SoundManager::SetSoundMuted(false);
    EXPECT_FLOAT_EQ(*AudioMixer::Main().GetFloat("SoundsVolume"), 9.8f);
}

TEST_F(SoundManagerTest, StoredSettingsAreReadDefensively) {
    struct Case {
        const char* key;
        int muteValue;
        float stored;
        bool muted;
        float read;
    };
    // Only a stored 1 means muted; 2 and 0 do not. Volumes are held between 0 and 1, so 7 reads as
    // 1 and -3 as 0, while a pitch of 0 is raised to 0.5.
    for (const Case c : {Case{"SM_MusicVolume", 2, 0.25f, false, 0.25f},
                         Case{"SM_MusicVolume", 1, 7.0f, true, 1.0f},
                         Case{"SM_MusicVolume", 0, -3.0f, false, 0.0f},
                         Case{"SM_MusicPitch", 1, 0.0f, true, 0.5f}}) {
        SCOPED_TRACE(c.key);
        Preferences::SetInt("SM_MusicMute", c.muteValue);
        Preferences::SetFloat(c.key, c.stored);
        // Dropping the manager's state makes GetSettings read the values that were just stored.
        SoundManager::ResetForTesting();
        const SoundManagerSettings& s = SoundManager::GetSettings();
        EXPECT_EQ(s.GetMusicMuted(), c.muted);
        EXPECT_EQ(std::string(c.key) == "SM_MusicPitch" ? s.GetMusicPitch() : s.GetMusicVolume(),
                  c.read);
        // Without this the pitch row would also find the volume of the row before it.
        Preferences::DeleteAll();
    }
}

TEST_F(SoundManagerTest, SeventeenSoundsAndNinePerNameAreLiveAtMostWithTheirLogs) {
    SoundManager& m = Make();
    Frames(1);
    const AudioClipPtr beep = Constant("beep", kRate / 10, 1000);
    // No frame runs between the calls, so no sound can end and free its place. 7 beeps and 9 named
    // sounds make 16, one below the total limit.
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(SoundManager::PlaySound(beep)->IsValid);
    SoundManager::LoadSound("ui_click");
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(SoundManager::PlaySound("ui_click")->IsValid) << i;
    EXPECT_FALSE(SoundManager::PlaySound("ui_click")->IsValid) << "a tenth of one name";
    EXPECT_TRUE(log.Contains("Too much duplicates for sound: ui_click"));
    EXPECT_EQ(m.LiveSounds(), 16u);
    EXPECT_TRUE(SoundManager::PlaySound(beep)->IsValid) << "clips have no duplicate limit";
    EXPECT_FALSE(SoundManager::PlaySound(beep)->IsValid) << "the eighteenth";
    // The first of its name, so it is the total limit that refuses it, with the second of the two
    // logs counted below.
    EXPECT_FALSE(SoundManager::PlaySound("cat_meow")->IsValid);
    EXPECT_EQ(m.LiveSounds(), 17u);
    EXPECT_EQ(log.CountContaining("Too much sounds"), 2u);
    EXPECT_FALSE(SoundManager::PlaySound("")->IsValid);
    EXPECT_TRUE(log.Contains("Sound null or empty"));
}

TEST_F(SoundManagerTest, FinishedSoundsLeaveWhilePausedSoClicksStillPlay) {
    SoundManager& m = Make();
    Frames(1);
    // A time scale of 0 pauses the listener in the next frame, so a frame has to run before the
    // check.
    platform::Time::SetTimeScale(0.0f);  // game over: the audio pause is on
    Frames(1);
    ASSERT_TRUE(platform::AudioListener::Paused());
    const AudioClipPtr click = Constant("click", kRate / 20, 1000);
    // Each click is 2400 samples, 50 ms or three frames. Sounds made by PlaySoundUI play on
    // through the pause; all 17 places are taken.
    for (int i = 0; i < 17; ++i)
        ASSERT_TRUE(SoundManager::PlaySoundUI(click)->IsValid);
    // Counted with the 17 sound objects present. The refused sound that follows must not leave an
    // object behind, or the difference below would not be 17.
    const std::size_t objects = scene->ObjectCount();
    const SMSoundPtr held = SoundManager::PlaySound(click);
    EXPECT_FALSE(held->IsValid) << "17 live";
    Frames(10);
    EXPECT_EQ(m.LiveSounds(), 0u) << "clicks that ended left the list";
    EXPECT_EQ(scene->ObjectCount(), objects - 17) << "and their objects went";
    const SMSoundPtr paused = SoundManager::PlaySound(click);
    EXPECT_TRUE(paused->IsValid);
    Frames(10);
    // Ten frames are more than three times the clip's length. The sound does not move on while
    // paused, so it must not be taken for finished; once time runs again it ends and leaves.
    EXPECT_EQ(m.LiveSounds(), 1u) << "a pausable sound inside its clip is held by the pause";
    platform::Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_EQ(m.LiveSounds(), 0u);
}

TEST_F(SoundManagerTest, NothingLoadedMissingClipsAndTheQuitPlayNothing) {
    SoundManager& m = Make();
    Frames(1);
    const SMSoundPtr missing = SoundManager::PlaySound("no_such_sound");
    // A name that is not loaded yet still gives a handle at once; whether the file exists is known
    // only when the load is delivered.
    EXPECT_TRUE(missing->IsLoading);
    WhileLoading(*missing);
    Frames(1);
    EXPECT_TRUE(log.Contains("Sound not loaded: no_such_sound"));
    EXPECT_EQ(m.LiveSounds(), 0u);
    EXPECT_FALSE(SoundManager::PlaySound(AudioClipPtr{})->IsValid);
    EXPECT_TRUE(log.Contains("Sound clip missing"));
    // The calls return the handle, so they can be chained even when there is no source. The volume
    // is kept in the handle itself and can be read back.
    missing->SetVolume(0.5f)->SetLooped(true)->Stop();  // a dead handle takes calls
    EXPECT_EQ(missing->GetVolume(), 0.5f);

    const SMSoundPtr loaded = SoundManager::PlaySound("ui_click");
    WhileLoading(*loaded);
    // The source handle is tested for null first, since a sound that failed would have none to
    // ask.
    EXPECT_TRUE(loaded->Source.Get() != nullptr && loaded->Source->IsPlaying());

    platform::Application::Quit();
    // Destroying the scene after Quit takes the manager away for good: Instance returns null with
    // a log line and makes no new one. "m" must not be used from here on.
    scene.reset();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("[Singleton] Instance 'SoundManager' already destroyed"));
    EXPECT_FALSE(SoundManager::IsValid());
    EXPECT_FALSE(SoundManager::PlaySound("ui_click")->IsValid);
    // Reading the mute state back as false shows that the call stored nothing.
    SoundManager::SetMusicMuted(true);
    EXPECT_FALSE(SoundManager::GetMusicMuted()) << "calls after the quit do nothing";
    SoundManager::PlayMusic("a");
    SoundManager::UnloadSound("ui_click", true);
}

TEST_F(SoundManagerTest, MusicByNameReusesOneObjectPerNameAndRefusesARepeat) {
    asset.PreloadedLoadedIntroClips = {Constant("a", kRate * 4, 4000)};
    SoundManager& m = Make();
    Frames(1);
    SoundManager::PlayMusic("a");
    Frames(1);
    EXPECT_TRUE(SoundManager::IsMusicPlaying());
    EXPECT_EQ(SoundManager::GetMusicPlaying(), "a");
    SoundManager::PlayMusic("a");
    EXPECT_TRUE(log.Contains("Music already playing: a"));
    // Counted after "a" is playing, so the single extra object belongs to "elsewhere", however
    // often it is asked for.
    const std::size_t objects = scene->ObjectCount();
    SoundManager::PlayMusic("elsewhere");
    SoundManager::PlayMusic("elsewhere");
    SoundManager::PlayMusic("elsewhere");
    EXPECT_EQ(scene->ObjectCount(), objects + 1);
    EXPECT_EQ(m.CurrentMusicName(), "elsewhere");
    SoundManager::PlayMusic("");
    EXPECT_TRUE(log.Contains("Music empty or null"));
    SoundManager::StopMusic();
    EXPECT_FALSE(SoundManager::IsMusicPlaying());
    EXPECT_EQ(SoundManager::GetMusicPlaying(), "");
}

TEST_F(SoundManagerTest, DelaysPausesAndASecondManager) {
    SoundManager& m = Make();
    Frames(1);
    SoundManager::LoadSound("ui_click");
    SoundManager::PlaySoundWithDelay("ui_click", 0.0f, true);
    EXPECT_EQ(m.LiveSounds(), 1u) << "a delay of 0 plays at once";
    // 0.1 s is six frames: after three the sound is still waiting, after eight it is due. The last
    // check asks for at least one because the first sound may have ended by then.
    SoundManager::PlaySoundWithDelay("ui_click", 0.1f, false);
    Frames(3);
    EXPECT_EQ(m.LiveSounds(), 1u);
    Frames(5);
    EXPECT_GE(m.LiveSounds(), 1u);
    SoundManager::Pause();
    EXPECT_FALSE(platform::AudioListener::Paused()) << "AutoPause decides";
    // A second manager is added while the first lives. Within one frame its object must be gone,
    // and the first must still be the one that Existing returns.
    scene->CreateObject("another").AddComponent<SoundManager>();
    Frames(1);
    EXPECT_EQ(SoundManager::Existing(), &m);
    EXPECT_EQ(scene->FindByName("another"), nullptr) << "a second manager removes itself";
}

}  // namespace
}  // namespace game
