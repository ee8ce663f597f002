#pragma once
// Plays the main scene without a window: a fixed 60 Hz step, a fixed seed, an in-memory
// preferences store and the scripted player, then sums up what happened. The same seed
// gives the same summary and the same state hash.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AudioSystem;
class Scene;
}  // namespace platform

namespace game::scene {

struct Replay;

// What a probe sees every `probeEvery` frames (tests watch the counts stay bounded).
struct HeadlessProbe {
    std::uint64_t frame = 0;
    std::size_t sceneObjects = 0;
    std::size_t liveObjects = 0;  // every object alive in the process
    std::size_t pooledLive = 0;
    std::size_t pooledIdle = 0;
    std::size_t liveRooms = 0;
    std::size_t trailNodes = 0;
};

struct HeadlessOptions {
    std::uint64_t seed = 1;
    double minutes = 1.0;
    std::filesystem::path assets;  // the folder holding Data/ (and Localization/)
    std::filesystem::path data;    // the preferences store's folder; empty: in memory
    std::uint64_t probeEvery = 600;
    // When given, the sound follows the simulated frames (a null device's clock).
    platform::AudioSystem* audio = nullptr;
    // How well the bot plays, 0 to 1 (1 the best).
    float skill = 1.0f;
    // End at the first death instead of playing on through the menu (one run of a series).
    bool stopAtFirstDeath = false;
    // No fatal hit ends the run (health still drops): one long run through every kind of
    // room, for measuring.
    bool immortal = false;
    // Plays this recorded run instead of the bot (it must outlive the game); the game is
    // finished after the recording's last frame.
    const Replay* replay = nullptr;
    // When set, every run that reaches its result screen is recorded and handed here (its
    // seed drawn from the game's seed, as the window draws a fresh one).
    std::function<void(const Replay&)> recorded;
    std::function<void(const HeadlessProbe&)> probe;
    // A backend to log in to (the local one: http://127.0.0.1:PORT); empty plays offline.
    std::string backend;
    std::string titleId;
    // The bot plays the easy mode as a new player does (slower, no record, the tutorial
    // counting its rooms); otherwise the competitive mode, whatever the store says.
    bool easyMode = false;
};

struct HeadlessSummary {
    double simulatedSeconds = 0;
    std::uint64_t frames = 0;
    int runs = 0;
    int score = 0;      // of the run under way at the end
    int bestScore = 0;  // the best time stored
    std::uint64_t roomsSpawned = 0;
    int roomsPassed = 0;
    int forksTaken = 0;
    int turnsTaken = 0;
    std::size_t maxLiveRooms = 0;
    std::uint64_t framesWithoutRoomAhead = 0;  // running frames whose chain ended in view
    // Error lines the game logged; those of failed backend calls are counted apart
    // (backendErrorLines): a session that played offline is not a failed run.
    std::size_t errors = 0;
    std::vector<std::string> contentErrors;
    std::string firstError;  // the first such error line logged during the run
    int interruptedBy = 0;   // the termination signal that stopped the run early, or 0
    std::uint64_t stateHash = 0;
    // The first run: how long it lasted (the run clock at its fatal hit, or at the end when
    // it had none) and what killed it (empty: it was still going).
    double survivalTime = 0;
    bool runEnded = false;
    std::string causeOfDeath;
    int causeRow = -1;  // the row of its room the cause stood in; -1: none (a dog, the wall)
    // Every run together.
    int deaths = 0;
    int obstacleHits = 0;  // grazes: health lost without an enemy hit
    int enemyHits = 0;     // message 1004
    int coins = 0;
    // Pickups by the payload of message 2002: 0 any other, 1 health, 2 coin, 3 speed up,
    // 4 speed down, 5 loot boost.
    std::array<int, 6> pickups{};
    // The player's profile as JSON objects (ProfileReport): as the session found it in the
    // store, and as it leaves it.
    std::string profileAtStart = "{}";
    std::string profileAtEnd = "{}";
    // With a backend: the login, the calls' outcomes and the leaderboard rows read
    // (-1 when it was not read).
    bool online = false;
    bool connected = false;
    std::uint64_t backendSucceeded = 0;
    std::uint64_t backendFailed = 0;
    std::uint64_t backendRetried = 0;
    std::size_t backendErrorLines = 0;  // what the failed calls logged at error level
    std::string firstBackendFailure;    // the error report of the first failed call
    int leaderboardRows = -1;

    // One line of compact JSON.
    std::string ToJson() const;
};

// A headless game under way, for callers that drive its frames themselves (benchmarks).
// It installs its own input, preferences store and random generator for its lifetime and
// puts the previous ones back when destroyed; one at a time.
class HeadlessGame {
public:
    explicit HeadlessGame(const HeadlessOptions& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // False when the content could not be read (see the summary's contentErrors).
    bool Ok() const;
    // Stops early, for good, once a termination signal came (see Interrupted).
    void RunFrames(std::uint64_t count);
    // The player leaves the game, as on a phone: the pause notice (the game saves what it
    // keeps for leaving), then the store's pending writes. Once, after the last frame.
    void EndSession();
    bool Interrupted() const;
    // With stopAtFirstDeath: the first run has ended; with a replay: its last frame has
    // been played (the frames run no further).
    bool Finished() const;
    // With a replay: its run has started, and the state hash after its last frame.
    bool ReplayStarted() const;
    std::uint64_t ReplayEndHash() const;
    // The state hash of the run under way (what a replay compares).
    std::uint64_t RunHash() const;
    // With a backend: closes the run, awaits the answers and reads the leaderboard.
    void FinishOnline();
    // What happened so far.
    HeadlessSummary Summary() const;
    // The scene played (to draw it); null when the content could not be read.
    platform::Scene* GameScene() const;
    // Wall-clock time the bot has spent deciding so far, in seconds: a frame's cost without
    // it is what a player's device pays (benchmarks subtract it).
    double BotSeconds() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    bool sessionEnded_ = false;
};

// Plays options.minutes and sums up.
HeadlessSummary RunHeadless(const HeadlessOptions& options);

// What the command-line runners print of a run: each content error on `errors`, the first
// error logged and their count on `errors` (whatever the console shows), with a backend the
// failed calls and whether the session played offline, the summary's JSON line on `out`.
// The process's exit code: 0 for a run without any error of the game (failed backend calls
// are not: the game plays on without the backend), 128 + the signal for a run a signal
// stopped, else 1.
int ReportHeadlessRun(const HeadlessSummary& summary, std::ostream& out, std::ostream& errors);

// A JSON string of the text (names come from content: quotes, backslashes and control
// characters are escaped).
std::string JsonText(std::string_view text);

// The folder the game takes its assets from (AssetLoader::FindRoot: CATRUN_ASSETS_DIR, next
// to the executable, then the source tree).
std::filesystem::path DefaultAssetFolder();

}  // namespace game::scene
