// The game's entry point. Until the window lands it runs the engine layer's demo scene for
// a few simulated seconds and tells what happened.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "scene/demo/DemoScene.h"

namespace {

bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

int Usage() {
    std::cerr << "usage: catrun [--seconds N] [--seed S] [--quiet]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10.0;
    double seed = 1.0;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], seconds) || seconds <= 0 || seconds > 3600)
                return Usage();
        } else if (arg == "--seed" && i + 1 < argc) {
            if (!ParseNumber(argv[++i], seed) || seed < 0)
                return Usage();
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            return Usage();
        }
    }
    platform::Log::SetConsoleEnabled(!quiet);
    std::cout << "Cat Run: the engine layer's demo scene, " << seconds << " simulated seconds\n";
    const auto summary = game::demo::RunDemo(seconds, static_cast<std::uint64_t>(seed),
                                             [quiet](const std::string& line) {
                                                 if (!quiet)
                                                     std::cout << line << '\n';
                                             });
    std::cout << "{\"simulatedSeconds\":" << summary.simulatedSeconds
              << ",\"frames\":" << summary.frames << ",\"runs\":" << summary.runs
              << ",\"roomsSpawned\":" << summary.roomsSpawned
              << ",\"roomsRecycled\":" << summary.roomsRecycled
              << ",\"doorsPassed\":" << summary.doorsPassed
              << ",\"coinsPicked\":" << summary.coinsPicked
              << ",\"liveObjects\":" << summary.liveObjects << ",\"errors\":" << summary.errors
              << "}\n";
    return summary.errors == 0 ? 0 : 1;
}
