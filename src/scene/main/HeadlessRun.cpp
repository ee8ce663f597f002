/*
 * Drives the main scene frame by frame without a window and condenses the session into a summary,
 * a state hash and a process exit code. The constructor installs the input, store and random
 * generator, loads the content, builds the scene and connects the bot, the replay or the recorder
 * to the frame driver. RunFrames then advances the driver, while message subscriptions and
 * per-frame checks fill the summary held in State. Summary completes a copy of it from the live
 * scene, so it has to be called before the game is destroyed. RunHeadless shows the full order of
 * calls.
 */
#include "scene/main/HeadlessRun.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "cat/CatController.h"
#include "cat/CatHitEffect.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/PlayfabHelper.h"
#include "platform/app/Application.h"
#include "platform/app/FrameDriver.h"
#include "platform/assets/AssetLoader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/state/StateMachine.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "scene/content/GameContent.h"
#include "scene/main/FirstErrorLog.h"
#include "scene/main/HeadlessOnline.h"
#include "scene/main/HeadlessStore.h"
#include "scene/main/MainScene.h"
#include "scene/main/ProfileReport.h"
#include "scene/main/ReplayPlayer.h"
#include "scene/main/ReplayRecorder.h"
#include "scene/main/ReplayState.h"
#include "scene/main/RunStats.h"
#include "scene/main/ScriptedPlayer.h"
#include "world/Room.h"

namespace game::scene {
namespace {

// FNV-1a over 64-bit values, taken byte by byte from the lowest, so the result does not depend on
// the machine's byte order. The order of the Add calls is part of the result.
class Fnv {
public:
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (v >> (8 * i)) & 0xffu;
            hash_ *= 1099511628211ull;
        }
    }
    // Hashes the exact bit pattern, so even a difference in the last bit of a float, or 0.0
    // against -0.0, changes the hash.
    void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// A run's seed from the game's seed and the run's number (splitmix64).
std::uint64_t SeriesSeedOf(std::uint64_t seed, std::uint64_t index) {
    // The index is raised by one because the mixing below maps 0 to 0: seed 0 with index 0 would
    // otherwise yield the seed 0. The unsigned arithmetic wraps by design.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ull * (index + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// The chain reaches above the view: some room the cat is in or before has its top edge
// above the top of the camera's view.
bool RoomAhead(const platform::Camera& camera) {
    const float viewTop = camera.ViewBounds().maxY;
    for (const Room* r : Room::Enabled()) {
        // A room whose top edge lies exactly on the view's top still counts as reaching it.
        if (r->HasCatInParents() && r->RoomBounds().Max().y >= viewTop)
            return true;
    }
    return false;
}

}  // namespace

std::filesystem::path DefaultAssetFolder() {
    // Where the window finds them: CATRUN_ASSETS_DIR, next to the executable, the source tree.
    return platform::AssetLoader::FindRoot();
}

int ReportHeadlessRun(const HeadlessSummary& summary, std::ostream& out, std::ostream& errors) {
    for (const std::string& e : summary.contentErrors)
        errors << e << '\n';
    if (summary.errors > 0)
        errors << summary.errors << " error(s) logged, the first: " << summary.firstError << '\n';
    if (summary.online && summary.backendFailed > 0)
        errors << summary.backendFailed << " backend call(s) failed (" << summary.backendErrorLines
               << " error line(s), not errors of the run), the first: "
               << summary.firstBackendFailure << '\n';
    if (summary.online && !summary.connected)
        errors << "not connected to the backend: the session played offline\n";
    out << summary.ToJson() << '\n';
    // The signal is checked before the errors: a run stopped by SIGTERM (15) returns 143 even if
    // it also logged errors.
    if (summary.interruptedBy != 0)
        return 128 + summary.interruptedBy;
    return summary.errors == 0 && summary.contentErrors.empty() ? 0 : 1;
}

std::string JsonText(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

// Assembles the line in pieces: numbers go through fixed buffers, while texts of open length are
// appended to the string. snprintf cuts off what does not fit, so a field added to a format needs
// its buffer checked. The hash is written as a hex string because many JSON readers hold numbers
// as doubles, which are exact only up to 2^53.
std::string HeadlessSummary::ToJson() const {
    char text[640];
    std::snprintf(text, sizeof text,
                  "{\"simulatedSeconds\":%.3f,\"frames\":%llu,\"runs\":%d,\"score\":%d,"
                  "\"bestScore\":%d,\"roomsSpawned\":%llu,\"roomsPassed\":%d,\"forksTaken\":%d,"
                  "\"turnsTaken\":%d,\"maxLiveRooms\":%zu,\"framesWithoutRoomAhead\":%llu,"
                  "\"errors\":%zu,\"contentErrors\":%zu,\"interrupted\":%s,"
                  "\"stateHash\":\"%016llx\"}",
                  simulatedSeconds, static_cast<unsigned long long>(frames), runs, score, bestScore,
                  static_cast<unsigned long long>(roomsSpawned), roomsPassed, forksTaken,
                  turnsTaken, maxLiveRooms, static_cast<unsigned long long>(framesWithoutRoomAhead),
                  errors, contentErrors.size(), interruptedBy != 0 ? "true" : "false",
                  static_cast<unsigned long long>(stateHash));
    std::string json = text;
    json.pop_back();  // the closing brace: the run's statistics follow
    char stats[512];
    std::snprintf(stats, sizeof stats,
                  ",\"survivalTime\":%.3f,\"runEnded\":%s,\"deaths\":%d,"
                  "\"hits\":{\"obstacle\":%d,\"enemy\":%d},\"coins\":%d,"
                  "\"pickups\":{\"health\":%d,\"coin\":%d,\"speedUp\":%d,\"speedDown\":%d,"
                  "\"lootBoost\":%d,\"other\":%d},\"causeOfDeath\":",
                  survivalTime, runEnded ? "true" : "false", deaths, obstacleHits, enemyHits, coins,
                  pickups[1], pickups[2], pickups[3], pickups[4], pickups[5], pickups[0]);
    json += stats;
    json += JsonText(causeOfDeath);
    json += ",\"causeRow\":" + std::to_string(causeRow);
    // The profiles are inserted as they are, without JsonText, so both must already be valid JSON;
    // the default "{}" is.
    json += ",\"profileAtStart\":" + profileAtStart + ",\"profileAtEnd\":" + profileAtEnd;
    json += '}';
    if (online) {
        // Reopens the finished object; the "}}" at the end closes the backend object and then the
        // summary.
        json.pop_back();
        json += ",\"backend\":{\"connected\":" + std::string(connected ? "true" : "false") +
                ",\"succeeded\":" + std::to_string(backendSucceeded) +
                ",\"failed\":" + std::to_string(backendFailed) +
                ",\"retried\":" + std::to_string(backendRetried) +
                ",\"errorLines\":" + std::to_string(backendErrorLines) +
                ",\"leaderboardRows\":" + std::to_string(leaderboardRows) + "}}";
    }
    return json;
}

struct HeadlessGame::State {
    explicit State(const HeadlessOptions& o) : options(o), random(o.seed) {}

    HeadlessOptions options;
    HeadlessSummary summary;
    // The log's counts are not reset for a session, so the values at the start are kept here and
    // Summary reports only the difference.
    std::size_t errorsBefore = platform::Log::Count(platform::LogLevel::Error);
    std::size_t backendLinesBefore = PlayfabHelper::FailureErrorLines();
    FirstErrorLog firstError;
    // Being a member, the override lasts until State is destroyed, which is after the destructor's
    // body has taken the scene down.
    platform::Random::Override random;
    std::unique_ptr<platform::PreferencesStore> previousPrefs;
    platform::ScriptedInput input;
    content::GameContent content;
    std::unique_ptr<platform::Scene> scene;
    std::unique_ptr<platform::ObjectPool> pool;
    MainScene main;
    platform::SubscriptionSet subscriptions;
    platform::FixedStepClock clock{1.0 / 60.0};
    std::unique_ptr<platform::FrameDriver> driver;
    RunStats* stats = nullptr;
    ScriptedPlayer* bot = nullptr;
    std::unique_ptr<ReplayRecorder> recorder;
    std::unique_ptr<ReplayPlayer> player;
    std::uint64_t frame = 0;
    std::uint64_t recordedRuns = 0;
    std::unique_ptr<HeadlessOnline> online;
};

HeadlessGame::HeadlessGame(const HeadlessOptions& options)
    : state_(std::make_unique<State>(options)) {
    State& st = *state_;
    HeadlessSummary& summary = st.summary;
    platform::Time::Reset();
    // A session starts with the game in front: the pause that ended an earlier session in
    // this process must not swallow this one's (its end would then save nothing).
    platform::Application::NotifyPause(false);
    // Install hands back the store that was active, which the destructor puts in place again.
    st.previousPrefs = platform::Preferences::Install(OpenHeadlessStore(options.data));
    st.input.SetScreen({540, 960});
    platform::Input::Install(&st.input);
    std::error_code missing;
    // The error_code overload makes a missing folder give false instead of throwing, so a run
    // works without Localization.
    if (std::filesystem::is_directory(options.assets / "Localization", missing))
        platform::Localization::Current().LoadFolder(options.assets / "Localization");
    st.content.Load(options.assets / "Data", summary.contentErrors);
    // Leaves the scene null, which is what Ok() tests. The input and store installed above stay in
    // place until the destructor runs.
    if (!summary.contentErrors.empty())
        return;
    // The mode is written before the scene is built, and a replay's own settings are applied after
    // it.
    platform::Preferences::SetInt("easyMode", options.easyMode ? 1 : 0);
    if (options.replay != nullptr)
        ApplyRunSettings(options.replay->settings);
    st.online = std::make_unique<HeadlessOnline>(options);
    st.scene = std::make_unique<platform::Scene>();
    st.pool = std::make_unique<platform::ObjectPool>(*st.scene);
    // The pool is made current before BuildMainScene, so code that asks for the current pool while
    // the scene is being built finds this one.
    platform::ObjectPool::SetCurrent(st.pool.get());
    st.main = BuildMainScene(*st.scene, *st.pool, st.content);
    summary.profileAtStart = ProfileReport(st.main);
    if (options.immortal) {
        std::vector<CatHitEffect*> hits;
        st.main.cat->gameObject().GetComponentsInChildren(hits, true);
        for (CatHitEffect* hit : hits)
            hit->Immortal = true;
    }
    auto& bot = st.scene->CreateObject("ScriptedPlayer").AddComponent<ScriptedPlayer>();
    bot.input = &st.input;
    bot.main = &st.main;
    st.bot = &bot;
    // Its slips come from a generator of its own, never from the game's.
    bot.SetSkill(options.skill, options.seed ^ 0x9e3779b97f4a7c15ull);
    auto& stats = st.scene->CreateObject("RunStats").AddComponent<RunStats>();
    stats.cat = st.main.cat;
    stats.controller = st.main.controller;
    st.stats = &stats;
    // The handlers keep a reference to the summary inside State, which is on the heap and stays
    // put; the destructor clears the subscriptions before State goes.
    st.subscriptions += GameBus::SubscribeTo(GameController::MSGGameStarted,
                                             [&summary](const BaseMessage&) { ++summary.runs; });
    st.subscriptions +=
        GameBus::SubscribeTo(GameController::MSGRoomPassed, [&summary](const BaseMessage& m) {
            ++summary.roomsPassed;
            const auto* left = m.DataAs<platform::Handle<Room>>();
            // The message may carry no room, or a handle that no longer resolves; the room then
            // counts as passed but as neither a fork nor a turn.
            const Room* room = left != nullptr ? left->Get() : nullptr;
            const int exit = room != nullptr ? room->RoomExitPos() : DoorId::None;
            if (exit == DoorId::ForkNarrow || exit == DoorId::ForkWide)
                ++summary.forksTaken;
            else if (exit == DoorId::TurnLeft || exit == DoorId::TurnRight)
                ++summary.turnsTaken;
        });
    st.driver = std::make_unique<platform::FrameDriver>(*st.scene, st.clock);
    if (options.audio != nullptr)
        options.audio->AttachTo(*st.driver);
    // A replay takes precedence: when a recording callback is set as well, nothing is recorded.
    if (options.replay != nullptr) {
        bot.menuOnly = true;
        st.player = std::make_unique<ReplayPlayer>(*options.replay, st.main, st.input);
        st.player->Attach(*st.driver);
    } else if (options.recorded) {
        State* self = &st;
        st.recorder = std::make_unique<ReplayRecorder>(
            st.main, BuildFingerprint(options.assets / "Data"),
            [self] { return SeriesSeedOf(self->options.seed, self->recordedRuns++); },
            options.recorded);
        st.recorder->Attach(*st.driver);
    }
    st.online->AttachTo(*st.driver);
}

// Takes the session apart in dependency order. The flush comes first, while this session's store
// is still installed. The replay player, recorder and subscriptions go before the driver and the
// scene they were attached to, and the current pool is cleared before the pool is freed, so nobody
// can fetch a dangling pointer. The pool, built on the scene, goes before it. After a failed load
// most of these pointers are null, and resetting them does nothing.
HeadlessGame::~HeadlessGame() {
    State& st = *state_;
    platform::Preferences::Flush();  // what the run changed, kept in --data's store
    st.player.reset();
    st.recorder.reset();
    st.subscriptions.Clear();
    st.driver.reset();
    platform::ObjectPool::SetCurrent(nullptr);
    st.pool.reset();
    st.scene.reset();
    st.online.reset();  // after the scene: its components may still hold answers
    platform::Input::Install(nullptr);
    platform::Preferences::Install(std::move(st.previousPrefs));
}

platform::Scene* HeadlessGame::GameScene() const {
    return state_->scene.get();
}

double HeadlessGame::BotSeconds() const {
    return state_ && state_->bot != nullptr ? state_->bot->BusySeconds() : 0.0;
}

bool HeadlessGame::Ok() const {
    return state_->scene != nullptr;
}

bool HeadlessGame::Interrupted() const {
    return state_->summary.interruptedBy != 0;
}

void HeadlessGame::RunFrames(std::uint64_t count) {
    State& st = *state_;
    if (!Ok())
        return;
    // The end is tested before each frame, so a further call after the end plays nothing.
    for (std::uint64_t i = 0; i < count && !Finished(); ++i) {
        // SIGTERM or SIGINT: the run stops before its next frame, the quit notice flushes.
        platform::Application::PollSignals();
        if (const int signal = platform::Application::TerminationSignal(); signal != 0) {
            st.summary.interruptedBy = signal;
            break;
        }
        st.driver->RunFrame();
        ++st.frame;
        HeadlessSummary& s = st.summary;
        // Sampled after the frame, so rooms that appear and vanish within one frame do not show in
        // the maximum.
        s.maxLiveRooms = std::max(s.maxLiveRooms, Room::Enabled().size());
        if (st.main.playingStates->CurrentStateName() == "Running" && !RoomAhead(*st.main.camera))
            ++s.framesWithoutRoomAhead;
        const HeadlessOptions& o = st.options;
        // The test for zero guards the modulo. With 600, the probe fires after frames 600, 1200
        // and so on, every 10 simulated seconds; the frame count runs on across calls of
        // RunFrames.
        if (o.probe && o.probeEvery > 0 && st.frame % o.probeEvery == 0) {
            o.probe({st.frame, st.scene->ObjectCount(), platform::Object::LiveCount(),
                     st.pool->LiveCount(), st.pool->IdleCount(), Room::Enabled().size(),
                     st.main.cat->Trail().Size()});
        }
    }
}

bool HeadlessGame::Finished() const {
    const State& st = *state_;
    // With a replay only the recording decides the end; stopAtFirstDeath is not looked at.
    if (st.player)
        return st.player->Finished();
    return st.options.stopAtFirstDeath && st.stats != nullptr && st.stats->Deaths() > 0;
}

bool HeadlessGame::ReplayStarted() const {
    return state_->player && state_->player->Started();
}

std::uint64_t HeadlessGame::ReplayEndHash() const {
    return state_->player ? state_->player->EndHash() : 0;
}

std::uint64_t HeadlessGame::RunHash() const {
    return Ok() ? RunStateHash(state_->main) : 0;
}

void HeadlessGame::FinishOnline() {
    State& st = *state_;
    if (Ok() && st.online)
        st.online->Finish(st.main);
}

// Works on a copy and leaves the state alone, so it can be called in the middle of a run and again
// later. When the content failed to load, it returns early with the error counts but with no
// score, statistics or hash.
HeadlessSummary HeadlessGame::Summary() const {
    const State& st = *state_;
    HeadlessSummary summary = st.summary;
    if (st.online)
        st.online->AddTo(summary);
    const std::size_t errors = platform::Log::Count(platform::LogLevel::Error) - st.errorsBefore;
    const std::size_t backendLines = PlayfabHelper::FailureErrorLines() - st.backendLinesBefore;
    // Takes the backend's lines out of the total without letting the unsigned difference wrap: 3
    // errors with 2 backend lines leave 1, while 1 with 2 leaves 0 rather than a huge number.
    summary.errors = errors - std::min(errors, backendLines);
    summary.firstError = st.firstError.First();
    if (summary.online) {
        summary.backendErrorLines = backendLines;
        summary.firstBackendFailure = st.firstError.FirstBackendFailure();
    }
    if (!Ok())
        return summary;
    const MainScene& main = st.main;
    summary.frames = platform::Time::FrameCount();
    summary.simulatedSeconds = platform::Time::RealTime();
    summary.score = main.controller->Score();
    summary.bestScore = main.controller->HighScore();
    summary.roomsSpawned = main.tally->roomsSpawned;
    summary.profileAtEnd = ProfileReport(main);
    if (const RunStats* stats = st.stats) {
        const auto& times = stats->SurvivalTimes();
        summary.runEnded = stats->Deaths() > 0;
        // The first recorded time belongs to the first run; without one, that run is still going
        // and its clock is read instead.
        summary.survivalTime = times.empty() ? main.controller->TimeRunning() : times.front();
        summary.causeOfDeath = stats->FirstCause();
        summary.causeRow = stats->FirstCauseRow();
        summary.deaths = stats->Deaths();
        summary.obstacleHits = stats->ObstacleHits();
        summary.enemyHits = stats->EnemyHits();
        summary.coins = stats->Coins();
        summary.pickups = stats->Pickups();
    }

    // Any change to the values fed in here, or to their order, changes the hash of every run, so
    // hashes from before and after such a change cannot be compared. The rooms go in as
    // Room::Enabled lists them, which makes that order part of the state as well.
    Fnv hash;
    hash.Add(summary.frames);
    hash.Add(main.controller->TimeRunning());
    hash.Add(main.cat->transform().Position().x);
    hash.Add(main.camera->transform().Position().x);
    hash.Add(static_cast<std::uint64_t>(main.cat->Trail().Size()));
    for (const Room* r : Room::Enabled()) {
        hash.Add(r->transform().Position().x);
        hash.Add(r->transform().Position().y);
        hash.Add(static_cast<std::uint64_t>(r->InstanceLength()));
        hash.Add(static_cast<std::uint64_t>(r->RoomExitPos() + 1));
    }
    hash.Add(summary.roomsSpawned);
    hash.Add(static_cast<std::uint64_t>(summary.roomsPassed));
    summary.stateHash = hash.Value();
    return summary;
}

void HeadlessGame::EndSession() {
    if (!Ok() || sessionEnded_)
        return;
    // Set before the notice goes out, so a second call sends no second pause.
    sessionEnded_ = true;
    // The notice precedes the flush so that what its handlers write to the preferences is stored
    // too.
    platform::Application::NotifyPause(true);
    platform::Preferences::Flush();
}

HeadlessSummary RunHeadless(const HeadlessOptions& options) {
    HeadlessGame game(options);
    // At 60 frames a second a minute is 3600 frames, so 0.5 minutes give 1800. Rounding instead of
    // truncating keeps a product just below a whole number from losing a frame.
    game.RunFrames(static_cast<std::uint64_t>(std::llround(options.minutes * 3600.0)));
    // The run is closed before the session ends, so that preferences changed by its result are
    // included in EndSession's flush. The summary comes last and sees the effects of both.
    game.FinishOnline();
    game.EndSession();
    return game.Summary();
}

}  // namespace game::scene
