#pragma once
// Keeps the running routines of a scene and resumes them once per frame, in the routine
// phase (after the update phase). Routines resume in the order they were started.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/routine/Routine.h"

namespace platform {

class Component;

class RoutineScheduler {
public:
    // Room for this many routines at once is made up front.
    static constexpr std::size_t kReservedRoutines = 256;

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first co_await; returns an invalid id when it already ended.
    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;

    // The routine phase: resumes every routine whose wait is over.
    void ResumeDue();
    std::size_t ActiveCount() const { return active_; }

private:
    struct Entry {
        Routine::Handle handle{};
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };
    bool IsDue(const Routine::promise_type& p) const;
    // Resumes one entry and cleans up if it ended or was stopped while running.
    void Step(std::uint32_t index);
    void Free(std::uint32_t index);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> order_;  // indices in start order; dead ones removed lazily
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> released_;
    std::size_t active_ = 0;
    int resuming_ = 0;
};

}  // namespace platform
