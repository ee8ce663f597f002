// The game writes its profile into the preferences during play: these calls must not
// allocate once the keys exist, and a flush costs one synced transaction.

#include "AllocationCounter.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SqlitePreferences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temp folder, removed afterwards.
class TempStoreFile {
public:
    TempStoreFile() {
        std::string pattern = (fs::temp_directory_path() / "catrun-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            folder_ = pattern;
        }
    }
    ~TempStoreFile() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path File() const { return folder_ / "prefs.db"; }

private:
    fs::path folder_;
};

void ReportAllocations(benchmark::State& state, const bench::AllocationScope& scope) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
}

// Reads and writes of existing keys, as a frame would do them.
template <typename Store>
void PlayFrame(benchmark::State& state, Store& store) {
    store.SetInt("coins", 0);
    store.SetFloat("distance", 0.0f);
    store.SetString("hat", "red");
    int frame = 0;
    bench::AllocationScope scope;
    for (auto _ : state) {
        ++frame;
        store.SetInt("coins", store.GetInt("coins") + 1);
        store.SetFloat("distance", static_cast<float>(frame) * 0.5f);
        store.SetString("hat", (frame & 1) ? "blue" : "red");
        benchmark::DoNotOptimize(store.HasKey("hat"));
    }
    ReportAllocations(state, scope);
}

void BM_MemoryPreferencesFrame(benchmark::State& state) {
    platform::MemoryPreferences store;
    PlayFrame(state, store);
}
BENCHMARK(BM_MemoryPreferencesFrame);

void BM_SqlitePreferencesFrame(benchmark::State& state) {
    TempStoreFile temp;
    auto store = platform::SqlitePreferences::Open(temp.File());
    PlayFrame(state, *store);
}
BENCHMARK(BM_SqlitePreferencesFrame);

// One changed key per flush: the cost of a save point (dominated by the sync to disk).
void BM_SqlitePreferencesFlushOneChange(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    TempStoreFile temp;
    auto store = platform::SqlitePreferences::Open(temp.File());
    int coins = 0;
    for (auto _ : state) {
        store->SetInt("coins", ++coins);
        if (!store->Flush()) {
            state.SkipWithError("flush failed");
        }
    }
    platform::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SqlitePreferencesFlushOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace
