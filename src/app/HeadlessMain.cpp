// Plays the main scene without a window for a number of simulated minutes with a scripted
// player and prints a JSON summary of the run.
//
//   catrun_headless --headless --seed S --minutes M [--assets DIR]
//                   [--shots DIR [--every N]]   (also draws the run with its art every N frames)

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/ParseNumber.h"
#include "platform/log/Log.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/RunShots.h"

namespace {

int Usage() {
    std::cerr
        << "usage: catrun_headless --headless [--seed S] [--minutes M] [--assets DIR] [--verbose]\n"
           "                       [--shots DIR [--every N]]\n"
           "  plays M simulated minutes (default 1, at most 600) at 60 Hz from seed S;\n"
           "  with --shots it also draws the run off screen every N frames (default 60)\n"
           "  into DIR/run_<frame>.png\n";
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
        double value = 0;
        if (arg == "--headless") {
            continue;  // the only mode of this program
        } else if (arg == "--seed" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], value) || value < 0 || value > 1e15)
                return Usage();
            options.seed = static_cast<std::uint64_t>(value);
        } else if (arg == "--minutes" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], value) || !(value > 0) || value > 600)
                return Usage();
            options.minutes = value;
        } else if (arg == "--assets" && i + 1 < argc) {
            options.assets = argv[++i];
        } else if (arg == "--shots" && i + 1 < argc) {
            shots = argv[++i];
        } else if (arg == "--every" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], value) || value < 1 || value > 1e7)
                return Usage();
            every = static_cast<std::uint64_t>(value);
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            return Usage();
        }
    }
    platform::Log::SetConsoleEnabled(verbose);
    const game::scene::HeadlessSummary summary =
        shots.empty() ? game::scene::RunHeadless(options)
                      : game::scene::RunHeadlessWithShots(options, shots, every);
    return game::scene::ReportHeadlessRun(summary, std::cout, std::cerr);
}
