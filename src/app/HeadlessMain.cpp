// Plays the main scene without a window for a number of simulated minutes with a scripted
// player and prints a JSON summary of the run.
//
//   catrun_headless --headless --seed S --minutes M [--assets DIR] [--data DIR]
//                   [--shots DIR [--every N]]   (also draws the run with its art every N frames)
//                   [--record-audio FILE.wav]    (also writes what the mixer plays to a WAV)
//                   [--backend URL --title-id ID]  (logs in to that backend; plain http only to
//                                                   127.0.0.1, localhost or [::1])
//
// SIGTERM and SIGINT stop the run before its next frame: the summary of what was played is
// printed (with "interrupted":true) and the exit code is 128 + the signal.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/ParseNumber.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/WavRecorderDevice.h"
#include "platform/log/Log.h"
#include "platform/net/BackendUrl.h"
#include "scene/main/BotRuns.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/ReplayRun.h"
#include "scene/main/RunShots.h"

namespace {

int Usage() {
    std::cerr
        << "usage: catrun_headless --headless [--seed S] [--minutes M] [--assets DIR] [--verbose]\n"
           "                       [--data DIR] [--shots DIR [--every N]] [--skill K]\n"
           "                       [--runs N] [--replay FILE] [--record-audio FILE]\n"
           "                       [--backend URL --title-id ID]\n"
           "  plays M simulated minutes (default 1, at most 600) at 60 Hz from seed S;\n"
           "  with --data against the store in DIR (kept for the next run), else in memory;\n"
           "  with --shots it also draws the run off screen every N frames (default 60)\n"
           "  into DIR/run_<frame>.png; the bot plays at skill K (0 to 1, default 1);\n"
           "  --runs plays N runs (at most 10000) to their first death, each at most M\n"
           "  minutes, and prints their survival-time distribution; --replay plays a\n"
           "  recorded run back and checks that it ends as recorded; with --record-audio\n"
           "  it writes the run's sound to FILE (a WAV, the audio clock following the\n"
           "  simulated time); with --backend it logs in, saves the player's data, submits\n"
           "  the best time and reads the leaderboard (plain http only to loopback);\n"
           "  --easy plays the easy mode as a new player does (else the competitive one)\n";
    return 2;
}

// Reports a refused number argument; the usage exit code.
int Refused(const std::string& error) {
    std::cerr << "catrun_headless: " << error << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    game::scene::HeadlessOptions options;
    options.assets = game::scene::DefaultAssetFolder();
    bool verbose = false;
    std::string shots;
    std::uint64_t every = 60;
    std::size_t runs = 0;
    std::string replay;
    std::string recording;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::int64_t whole = 0;
        std::string refused;
        if (arg == "--headless") {
            continue;  // the only mode of this program
        } else if (arg == "--seed" && i + 1 < argc) {
            if (!app_args::ParseSeed(arg, argv[++i], options.seed, refused))
                return Refused(refused);
        } else if (arg == "--minutes" && i + 1 < argc) {
            if (!app_args::ParseDecimal(arg, argv[++i], 0.001, 600, options.minutes, refused))
                return Refused(refused);
        } else if (arg == "--assets" && i + 1 < argc) {
            options.assets = argv[++i];
        } else if (arg == "--data" && i + 1 < argc) {
            options.data = argv[++i];
        } else if (arg == "--shots" && i + 1 < argc) {
            shots = argv[++i];
        } else if (arg == "--every" && i + 1 < argc) {
            if (!app_args::ParseInteger(arg, argv[++i], 1, 10000000, whole, refused))
                return Refused(refused);
            every = static_cast<std::uint64_t>(whole);
        } else if (arg == "--skill" && i + 1 < argc) {
            double skill = 0;
            if (!app_args::ParseDecimal(arg, argv[++i], 0, 1, skill, refused))
                return Refused(refused);
            options.skill = static_cast<float>(skill);
        } else if (arg == "--runs" && i + 1 < argc) {
            if (!app_args::ParseInteger(arg, argv[++i], 1, 10000, whole, refused))
                return Refused(refused);
            runs = static_cast<std::size_t>(whole);
        } else if (arg == "--replay" && i + 1 < argc) {
            replay = argv[++i];
        } else if (arg == "--easy") {
            options.easyMode = true;
        } else if (arg == "--record-audio" && i + 1 < argc) {
            recording = argv[++i];
        } else if (arg == "--backend" && i + 1 < argc) {
            options.backend = argv[++i];
        } else if (arg == "--title-id" && i + 1 < argc) {
            options.titleId = argv[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            return Usage();
        }
    }
    // A backend the session could never reach is a mistake of the command, not an offline
    // session: refused before anything is played.
    if (!options.backend.empty() && options.titleId.empty())
        return Refused("--backend needs --title-id");
    if (!options.backend.empty() && !platform::BackendUrl::IsAllowed(options.backend))
        return Refused("--backend " + options.backend +
                       ": plain http is allowed only to 127.0.0.1, localhost or [::1]");
    platform::Log::SetConsoleEnabled(verbose);
    platform::Application::InstallTerminationHandlers();
    // The sound plays on a null device (or the recorder) whose clock follows the simulated
    // frames, so sounds end and music is scheduled as in the game.
    std::unique_ptr<platform::AudioSystem> audio;
    if (!recording.empty()) {
        auto recorder = platform::WavRecorderDevice::Open(platform::AudioMixer::Main(), recording);
        if (!recorder)
            return Refused("cannot write the recording to " + recording);
        audio = std::make_unique<platform::AudioSystem>(std::move(recorder));
    } else {
        audio = std::make_unique<platform::AudioSystem>(platform::AudioOutput::Null);
    }
    // Sounds loading in the background must not finish at a different frame each time.
    audio->SetLoadsFollowFrames(true);
    options.audio = audio.get();
    if (!replay.empty())
        return game::scene::ReplayFromFile(replay, options, std::cout, std::cerr);
    if (runs > 0)
        return game::scene::ReportSeries(game::scene::RunSeries(options, runs), options.skill,
                                         std::cout, std::cerr);
    const game::scene::HeadlessSummary summary =
        shots.empty() ? game::scene::RunHeadless(options)
                      : game::scene::RunHeadlessWithShots(options, shots, every);
    return game::scene::ReportHeadlessRun(summary, std::cout, std::cerr);
}
