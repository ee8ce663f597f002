// Plays the main scene without a window for a number of simulated minutes with a scripted
// player and prints a JSON summary of the run.
//
//   catrun_headless --headless --seed S --minutes M [--assets DIR] [--data DIR]
//                   [--shots DIR [--every N]]   (also draws the run with its art every N frames)
//                   [--backend URL --title-id ID]  (logs in to that backend; plain http only to
//                                                   127.0.0.1, localhost or [::1])
//
// SIGTERM and SIGINT stop the run before its next frame: the summary of what was played is
// printed (with "interrupted":true) and the exit code is 128 + the signal.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/ParseNumber.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/RunShots.h"

namespace {

int Usage() {
    std::cerr
        << "usage: catrun_headless --headless [--seed S] [--minutes M] [--assets DIR] [--verbose]\n"
           "                       [--data DIR] [--shots DIR [--every N]]\n"
           "                       [--backend URL --title-id ID]\n"
           "  plays M simulated minutes (default 1, at most 600) at 60 Hz from seed S;\n"
           "  with --data against the store in DIR (kept for the next run), else in memory;\n"
           "  with --shots it also draws the run off screen every N frames (default 60)\n"
           "  into DIR/run_<frame>.png; with --backend it logs in, saves the player's data,\n"
           "  submits the best time and reads the leaderboard (plain http only to loopback)\n";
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
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::int64_t whole = 0;
        std::string refused;
        if (arg == "--headless") {
            continue;  // the only mode of this program
        } else if (arg == "--seed" && i + 1 < argc) {
            if (!app_args::ParseInteger(arg, argv[++i], 0, INT64_MAX, whole, refused))
                return Refused(refused);
            options.seed = static_cast<std::uint64_t>(whole);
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
    platform::Log::SetConsoleEnabled(verbose);
    platform::Application::InstallTerminationHandlers();
    const game::scene::HeadlessSummary summary =
        shots.empty() ? game::scene::RunHeadless(options)
                      : game::scene::RunHeadlessWithShots(options, shots, every);
    return game::scene::ReportHeadlessRun(summary, std::cout, std::cerr);
}
