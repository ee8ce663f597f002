// A running frame of the main scene while 20 backend requests are in flight against the
// local backend (each answered after a second): no frame waits on the network, so the
// figure stays that of a frame without them. Also the worst single frame, which would show
// a frame blocked on a request.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "LocalBackend.h"
#include "data/PlayfabHelper.h"
#include "platform/log/Log.h"
#include "platform/net/BackendClient.h"
#include "platform/net/CurlTransport.h"
#include "scene/main/HeadlessRun.h"

namespace {

void BM_FrameWith20RequestsInFlight(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    backend::LocalBackend server({":memory:", "bench"});
    const int port = server.Bind(0);
    if (port <= 0) {
        state.SkipWithError("no local backend");
        return;
    }
    std::thread serving([&] { server.Run(); });
    server.Faults().Set(backend::Fault::Delay, 1000000, 1);
    {
        platform::CurlTransport transport;
        platform::BackendClient client(transport,
                                       {"http://127.0.0.1:" + std::to_string(port), "bench", 5000});
        platform::BackendClient::Install(&client);
        game::scene::HeadlessOptions options;
        options.seed = 5;
        options.assets = game::scene::DefaultAssetFolder();
        game::scene::HeadlessGame game(options);
        game.RunFrames(600);
        const bool inFlight = state.range(0) != 0;
        double worst = 0;
        for (auto _ : state) {
            while (inFlight && client.InFlight() < 20)
                game::PlayfabHelper::GetUserData("Skins", [](bool, const std::string&) {});
            const auto start = std::chrono::steady_clock::now();
            client.Update();
            game.RunFrames(1);
            worst = std::max(worst, std::chrono::duration<double, std::micro>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
        }
        state.counters["inFlight"] = static_cast<double>(client.InFlight());
        state.counters["worst_us"] = worst;
        platform::BackendClient::Install(nullptr);
    }
    server.Stop();
    serving.join();
}
BENCHMARK(BM_FrameWith20RequestsInFlight)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

}  // namespace
