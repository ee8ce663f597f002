// Cost of saving and loading a typical record, and of filling in a localized phrase.

#include "AllocationCounter.h"

#include "platform/i18n/Localization.h"
#include "platform/json/Json.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

struct BenchItem {
    std::string prefName;
    int count = 0;
    float weight = 0.0f;

    // Self is deduced, so this one list of fields can serve a const object being written and a
    // mutable one being read. A field left out here would be missing from the JSON.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("prefName", self.prefName);
        v("count", self.count);
        v("weight", self.weight);
    }
};

struct BenchInventory {
    std::vector<BenchItem> Items;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("Items", self.Items);
    }
};

BenchInventory MakeInventory() {
    BenchInventory inventory;
    for (int i = 0; i < 100; ++i) {
        // Every record differs: number 7 is "item_7" with count 7 and a weight of about 0.7.
        inventory.Items.push_back({"item_" + std::to_string(i), i, 0.1f * static_cast<float>(i)});
    }
    return inventory;
}

void BM_ToJsonInventory(benchmark::State& state) {
    const BenchInventory inventory = MakeInventory();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ToJson(inventory));
}
BENCHMARK(BM_ToJsonInventory);

void BM_FromJsonInventory(benchmark::State& state) {
    const std::string text = platform::ToJson(MakeInventory());
    for (auto _ : state) {
        // A new inventory each time, so every pass fills an empty vector. Building and destroying
        // its items is part of the measured time.
        BenchInventory inventory;
        benchmark::DoNotOptimize(platform::FromJson(text, inventory).Ok());
    }
    // Each iteration parses the whole text once, so this gives the speed in bytes of JSON per
    // second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FromJsonInventory);

void BM_FormatText(benchmark::State& state) {
    // Made before the scope opens, so the arguments' own strings are not counted, only what
    // FormatText and its result allocate.
    const std::array<std::string, 2> args = {"Мурка", "12"};
    bench::AllocationScope allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            platform::Localization::FormatText("{0} caught {1} fish, {{well done}}!", args));
    }
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocations.Count()),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FormatText);

}  // namespace
