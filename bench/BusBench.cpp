// Publishing cost of the bus and its relatives, with heap allocations per call as a counter:
// delivery must not allocate once subscribers are in place (target 0).

#include "AllocationCounter.h"

#include "platform/bus/MessageBus.h"
#include "platform/bus/SubscriptionSet.h"
#include "platform/events/CallbackList.h"
#include "platform/events/Event.h"
#include "platform/random/Random.h"

#include <benchmark/benchmark.h>

#include <any>
#include <cstdint>
#include <vector>

namespace {

constexpr int kSubscribers = 50;

// Shaped like the game's message: sender, id, untyped payload (an int fits std::any inline).
struct BenchMessage {
    // Stays null in these benchmarks; the handlers look only at the id and the payload.
    const void* sender = nullptr;
    std::uint32_t id = 0;
    std::any payload;
};

// Call it straight after the loop: the scope is read here, so anything allocated in between would
// count too. kAvgIterations divides the total by the iterations, so 500 allocations over 100
// publishes show as 5.
void ReportAllocations(benchmark::State& state, const bench::AllocationScope& scope) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(scope.Count()), benchmark::Counter::kAvgIterations);
}

// The plain case: each handler reads the payload and adds it, so one publish raises sum by 50 * 3
// = 150.
void BM_PublishTo50(benchmark::State& state) {
    platform::MessageBus<BenchMessage> bus;
    platform::SubscriptionSet set;
    std::int64_t sum = 0;
    for (int i = 0; i < kSubscribers; ++i) {
        set.Add(bus.Subscribe([&sum](const BenchMessage& m) {
            // The pointer form of any_cast gives null for a payload of another type, where the
            // reference form would throw.
            if (const int* value = std::any_cast<int>(&m.payload))
                sum += *value;
        }));
    }
    // Built once outside the loop, so that making the std::any is not measured with the delivery.
    const BenchMessage message{nullptr, 7, std::any(3)};
    bench::AllocationScope scope;
    for (auto _ : state) {
        bus.Publish(message);
        benchmark::DoNotOptimize(sum);
    }
    ReportAllocations(state, scope);
}
BENCHMARK(BM_PublishTo50);

// Half the subscribers filter the message out.
void BM_PublishTo50Filtered(benchmark::State& state) {
    platform::MessageBus<BenchMessage> bus;
    platform::SubscriptionSet set;
    std::int64_t sum = 0;
    for (int i = 0; i < kSubscribers; ++i) {
        // Even subscribers want id 7, the one published, and odd ones want 8. The predicate runs
        // for delivery to be decided, and 25 handlers add 3 each, 75 per publish.
        const auto wanted = static_cast<std::uint32_t>(i % 2 == 0 ? 7 : 8);
        set.Add(bus.Subscribe([wanted](const BenchMessage& m) { return m.id == wanted; },
                              [&sum](const BenchMessage& m) {
                                  if (const int* value = std::any_cast<int>(&m.payload)) {
                                      sum += *value;
                                  }
                              }));
    }
    const BenchMessage message{nullptr, 7, std::any(3)};
    bench::AllocationScope scope;
    for (auto _ : state) {
        bus.Publish(message);
        benchmark::DoNotOptimize(sum);
    }
    ReportAllocations(state, scope);
}
BENCHMARK(BM_PublishTo50Filtered);

// Every handler publishes one more message: nested delivery, 50 * 51 calls per publish.
void BM_PublishTo50Nested(benchmark::State& state) {
    platform::MessageBus<BenchMessage> bus;
    platform::SubscriptionSet set;
    std::int64_t sum = 0;
    // Its id differs from the outer message's 1, and that is what ends the nesting.
    const BenchMessage inner{nullptr, 2, std::any(1)};
    for (int i = 0; i < kSubscribers; ++i) {
        set.Add(bus.Subscribe([&](const BenchMessage& m) {
            // Only the outer message is answered with another publish. Without this test each
            // inner delivery would publish again and the recursion would never end. Both kinds
            // raise sum: 50 outer calls and 50 * 50 inner ones make 2,550.
            if (m.id == 1)
                bus.Publish(inner);
            ++sum;
        }));
    }
    const BenchMessage outer{nullptr, 1, std::any(0)};
    bench::AllocationScope scope;
    for (auto _ : state) {
        bus.Publish(outer);
        benchmark::DoNotOptimize(sum);
    }
    ReportAllocations(state, scope);
}
BENCHMARK(BM_PublishTo50Nested);

void BM_EventRaiseTo50(benchmark::State& state) {
    platform::Event<int> event;
    // Holds the connections until the function returns, so they outlast the loop. The vector grows
    // before the scope opens, which keeps its own allocations out of the count.
    std::vector<platform::EventConnection> connections;
    std::int64_t sum = 0;
    for (int i = 0; i < kSubscribers; ++i) {
        connections.push_back(event.Connect([&sum](int v) { sum += v; }));
    }
    bench::AllocationScope scope;
    for (auto _ : state) {
        event.Raise(3);
        benchmark::DoNotOptimize(sum);
    }
    ReportAllocations(state, scope);
}
BENCHMARK(BM_EventRaiseTo50);

void BM_CallbackListInvoke50(benchmark::State& state) {
    platform::IntEvent list;
    std::int64_t sum = 0;
    // Stays true throughout, so the predicate given with each binding never reports its target as
    // gone.
    bool alive = true;
    for (int i = 0; i < kSubscribers; ++i) {
        list.Bind(
            "target.Add", [&sum](int v) { sum += v; }, [&alive] { return alive; });
    }
    bench::AllocationScope scope;
    for (auto _ : state) {
        list.Invoke(3);
        benchmark::DoNotOptimize(sum);
    }
    ReportAllocations(state, scope);
}
BENCHMARK(BM_CallbackListInvoke50);

// Times the draw alone and reports no allocations. DoNotOptimize keeps the otherwise unused result
// from being removed, and the fixed seed repeats the same sequence.
void BM_RandomRange(benchmark::State& state) {
    platform::Random random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(random.Range(0, 1000));
}
BENCHMARK(BM_RandomRange);

}  // namespace
