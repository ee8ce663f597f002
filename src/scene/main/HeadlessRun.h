#pragma once
// Plays the main scene without a window: a fixed 60 Hz step, a fixed seed, an in-memory
// preferences store and the scripted player, then sums up what happened. The same seed
// gives the same summary and the same state hash.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioSystem;
class Scene;
}  // namespace platform

namespace game::scene {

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
    std::function<void(const HeadlessProbe&)> probe;
    // A backend to log in to (the local one: http://127.0.0.1:PORT); empty plays offline.
    std::string backend;
    std::string titleId;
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
    std::size_t errors = 0;
    std::vector<std::string> contentErrors;
    std::string firstError;  // the first error line logged during the run
    int interruptedBy = 0;   // the termination signal that stopped the run early, or 0
    std::uint64_t stateHash = 0;
    // With a backend: the login, the calls' outcomes and the leaderboard rows read
    // (-1 when it was not read).
    bool online = false;
    bool connected = false;
    std::uint64_t backendSucceeded = 0;
    std::uint64_t backendFailed = 0;
    std::uint64_t backendRetried = 0;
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
    bool Interrupted() const;
    // With a backend: closes the run, awaits the answers and reads the leaderboard.
    void FinishOnline();
    // What happened so far.
    HeadlessSummary Summary() const;
    // The scene played (to draw it); null when the content could not be read.
    platform::Scene* GameScene() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Plays options.minutes and sums up.
HeadlessSummary RunHeadless(const HeadlessOptions& options);

// What the command-line runners print of a run: each content error on `errors`, the first
// error logged and their count on `errors` (whatever the console shows), the summary's JSON
// line on `out`. The process's exit code: 0 for a run without any error, 128 + the signal
// for a run a signal stopped, else 1.
int ReportHeadlessRun(const HeadlessSummary& summary, std::ostream& out, std::ostream& errors);

// The folder the game takes its assets from (AssetLoader::FindRoot: CATRUN_ASSETS_DIR, next
// to the executable, then the source tree).
std::filesystem::path DefaultAssetFolder();

}  // namespace game::scene
