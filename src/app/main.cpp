// The game's entry point. The window plays the run (menu, tap to start, steering) with sound
// on the speakers; --showcase shows the presentation layer's test scene in it instead, and
// --screenshot draws that test scene off screen into a PNG (--filters with its screen
// filters on); --headless plays the run without a window for --minutes of simulated time
// and prints a summary, and --seconds runs the engine layer's narrated demo scene instead,
// both with the null renderer. Off the window the sound goes to the null device. Before any scene
// the player's storage is opened and the termination signals are caught (so a SIGTERM still saves).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "app/AllocatorSettings.h"
#include "app/ParseNumber.h"
#include "data/DeviceStorage.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/net/OnlineServices.h"
#include "platform/prefs/UserDataFolder.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "scene/demo/DemoScene.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/MainWindow.h"
#include "scene/showcase/ShowcaseApp.h"

namespace {

int Usage() {
    std::cerr << "usage: catrun [--showcase] [--software | --gpu] [--fullscreen] [--frames N]\n"
                 "             [--record FILE]   (each finished run's replay, for catrun_headless\n"
                 "                                --replay FILE; the last one is kept anyway)\n"
                 "             [--hold-loading SECONDS]  (the data later: the loading cover)\n"
                 "       catrun --autoplay SECONDS [--filters] [--software | --gpu]\n"
                 "       catrun --screenshot FILE [--frames N] [--filters]\n"
                 "       catrun --headless [--minutes M] [--seed S] [--verbose]\n"
                 "       (the window and --headless also take --backend URL --title-id ID: the\n"
                 "       backend to log in to; plain http only to 127.0.0.1, localhost or [::1])\n"
                 "       catrun --seconds N [--seed S] [--quiet]\n"
                 "In the window: F11 or Alt+Enter fullscreen; in the showcase F2 turns the\n"
                 "screen filters on and off and F3 flashes the chromatic aberration.\n";
    return 2;
}

// Reports a refused number argument; the usage exit code.
int Refused(const std::string& error) {
    std::cerr << "catrun: " << error << '\n';
    return 2;
}

struct Options {
    bool headless = false;
    bool software = false;
    bool gpu = false;
    double autoplay = 0;  // seconds of the scripted player in the window (benchmarks)
    // Seconds the window holds the player's data back, as a slow store would.
    double holdLoading = 0;
    bool fullscreen = false;
    bool quiet = false;
    bool showcase = false;
    bool filters = false;
    bool verbose = false;
    bool demo = false;  // --seconds: the narrated demo instead of the run
    double minutes = 1.0;
    std::string screenshot;
    std::string record;  // also write each finished run's replay here
    std::uint64_t frames = 0;
    double seconds = 10.0;
    std::uint64_t seed = 1;
    std::string backend;
    std::string titleId;
};

int RunMainHeadless(const Options& o, platform::AudioSystem& audio) {
    game::scene::HeadlessOptions options;
    options.assets = game::scene::DefaultAssetFolder();
    options.seed = static_cast<std::uint64_t>(o.seed);
    options.minutes = o.minutes;
    options.audio = &audio;
    options.backend = o.backend;
    options.titleId = o.titleId;
    platform::Log::SetConsoleEnabled(o.verbose);
    const game::scene::HeadlessSummary summary = game::scene::RunHeadless(options);
    return game::scene::ReportHeadlessRun(summary, std::cout, std::cerr);
}

int RunDemo(const Options& o, platform::AudioSystem& audio) {
    platform::Log::SetConsoleEnabled(!o.quiet);
    std::cout << "Cat Run: the engine layer's demo scene, " << o.seconds << " simulated seconds\n";
    platform::NullRenderer renderer;
    platform::SceneRenderer sceneRenderer(renderer);
    const auto summary = game::demo::RunDemo(
        o.seconds, static_cast<std::uint64_t>(o.seed),
        [&o](const std::string& line) {
            if (!o.quiet)
                std::cout << line << '\n';
        },
        &sceneRenderer, &audio);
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

}  // namespace

int main(int argc, char** argv) {
    app_memory::TuneAllocator();
    Options o;
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        std::int64_t whole = 0;
        std::string refused;
        if (arg == "--seconds" && hasValue) {
            if (!app_args::ParseDecimal(arg, argv[++i], 0.001, 3600, o.seconds, refused))
                return Refused(refused);
            o.headless = true;
            o.demo = true;
        } else if (arg == "--minutes" && hasValue) {
            if (!app_args::ParseDecimal(arg, argv[++i], 0.001, 600, o.minutes, refused))
                return Refused(refused);
            o.headless = true;
        } else if (arg == "--seed" && hasValue) {
            if (!app_args::ParseSeed(arg, argv[++i], o.seed, refused))
                return Refused(refused);
        } else if (arg == "--frames" && hasValue) {
            if (!app_args::ParseInteger(arg, argv[++i], 1, 10000000, whole, refused))
                return Refused(refused);
            o.frames = static_cast<std::uint64_t>(whole);
            framesGiven = true;
        } else if (arg == "--record" && hasValue) {
            o.record = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay" && hasValue) {
            if (!app_args::ParseDecimal(arg, argv[++i], 0.001, 3600, o.autoplay, refused))
                return Refused(refused);
        } else if (arg == "--hold-loading" && hasValue) {
            if (!app_args::ParseDecimal(arg, argv[++i], 0, 60, o.holdLoading, refused))
                return Refused(refused);
        } else if (arg == "--software") {
            o.software = true;
        } else if (arg == "--gpu") {
            o.gpu = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--showcase") {
            o.showcase = true;
        } else if (arg == "--quiet") {
            o.quiet = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--backend" && hasValue) {
            o.backend = argv[++i];
        } else if (arg == "--title-id" && hasValue) {
            o.titleId = argv[++i];
        } else if (arg == "--filters") {
            o.filters = true;
        } else {
            return Usage();
        }
    }
    if ((o.headless && !o.screenshot.empty()) || (o.software && o.gpu))
        return Usage();
    platform::Application::InstallTerminationHandlers();
    // Memory-only when the file cannot be used (logged): the game runs on without saving.
    game::DeviceStorage::Open(platform::UserDataFolder());

    const bool window = !o.headless && o.screenshot.empty();
    platform::AudioSystem audio(window ? platform::AudioOutput::Speakers
                                       : platform::AudioOutput::Null);
    if (o.headless)
        return o.demo ? RunDemo(o, audio) : RunMainHeadless(o, audio);
    if (!o.screenshot.empty())
        return game::showcase::WriteScreenshot(
            o.screenshot, framesGiven ? static_cast<std::uint64_t>(o.frames) : 1, &audio,
            o.filters);
    game::WindowOptions inWindow;
    inWindow.renderer = o.software ? platform::RendererRequest::Software
                        : o.gpu    ? platform::RendererRequest::Gpu
                                   : platform::RendererRequest::Auto;
    inWindow.fullscreen = o.fullscreen;
    inWindow.frames = static_cast<std::uint64_t>(o.frames);
    inWindow.audio = &audio;
    inWindow.holdPlayerData = o.holdLoading;
    if (o.showcase)
        return game::showcase::RunInWindow(inWindow);
    // Offline unless a backend is given; the analytics events go to the user's data folder.
    platform::OnlineServices online(
        {o.backend, o.titleId, 10000, platform::UserDataFolder() / "analytics.jsonl"});
    inWindow.online = &online;
    if (o.autoplay > 0) {
        inWindow.frames = app_args::FramesFor(o.autoplay, 60);
        inWindow.autoplay = true;
        inWindow.filters = o.filters;
    }
    return game::scene::RunMainInWindow(inWindow, o.record);
}
