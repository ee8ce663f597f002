#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
// Summed frame times drift by rounding: without a tolerance a 2 s wait at a fixed 1/60 s
// step could end one frame late.
constexpr double kTimeEpsilon = 1e-6;

// Kept frames by size class (64 bytes each, up to 2 KiB); larger frames use the heap as is.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 32;
constexpr std::size_t kKeptPerClass = 64;

struct FrameCache {
    std::array<std::vector<void*>, kFrameClasses> kept;
};

// Never destroyed: a routine may end during the destruction of statics.
FrameCache& Frames() {
    static FrameCache* cache = new FrameCache;
    return *cache;
}

std::size_t FrameClassOf(std::size_t size) {
    return (size + kFrameClass - 1) / kFrameClass;  // 1 .. ; 0 only for an empty frame
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClassOf(size);
    if (c == 0 || c > kFrameClasses)
        return ::operator new(size);
    auto& frames = Frames().kept[c - 1];
    if (!frames.empty()) {
        void* f = frames.back();
        frames.pop_back();
        return f;
    }
    if (frames.capacity() < kKeptPerClass)
        frames.reserve(kKeptPerClass);  // so that keeping a frame never allocates
    return ::operator new(c* kFrameClass);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (frame == nullptr)
        return;
    const std::size_t c = FrameClassOf(size);
    if (c == 0 || c > kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto& frames = Frames().kept[c - 1];
    if (frames.size() < frames.capacity()) {
        frames.push_back(frame);
        return;
    }
    ::operator delete(frame);
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

namespace detail {
void MarkSuspend(Routine::promise_type& p, RoutineWait wait, double until) {
    p.wait = wait;
    p.until = until;
    p.suspendFrame = Time::FrameCount();
    p.predicate = nullptr;
}
double ScaledNow() {
    return Time::GameTime();
}
double RealNow() {
    return Time::RealTime();
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle)
        return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e.handle = handle;
    e.owner = owner;
    e.live = true;
    e.running = false;
    e.stopRequested = false;
    ++active_;
    order_.push_back(index);
    const RoutineId id{index, e.generation};
    Step(index);
    return IsRunning(id) ? id : RoutineId{};
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return id.IsValid() && id.index < entries_.size() && entries_[id.index].live &&
           entries_[id.index].generation == id.generation && !entries_[id.index].stopRequested;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (!IsRunning(id))
        return;
    Entry& e = entries_[id.index];
    if (e.running) {
        e.stopRequested = true;  // it is on the stack: end it once it suspends
    } else {
        Free(id.index);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].live && entries_[i].owner == owner)
            Stop({i, entries_[i].generation});
    }
}

void RoutineScheduler::StopEverything() {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].live)
            Stop({i, entries_[i].generation});
    }
}

void RoutineScheduler::Free(std::uint32_t index) {
    Entry& e = entries_[index];
    Routine::Handle h = e.handle;
    e.handle = {};
    e.live = false;
    e.owner = nullptr;
    e.stopRequested = false;
    if (++e.generation == 0)
        e.generation = 1;
    // The slot may still be listed in order_: it becomes reusable only after the next
    // compaction, so an index is never listed twice.
    released_.push_back(index);
    --active_;
    if (h)
        h.destroy();  // may run destructors that start or stop other routines
}

bool RoutineScheduler::IsDue(const Routine::promise_type& p) const {
    if (Time::FrameCount() <= p.suspendFrame)
        return false;
    switch (p.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::ScaledSeconds:
            return Time::GameTime() + kTimeEpsilon >= p.until;
        case RoutineWait::RealSeconds:
            return Time::RealTime() + kTimeEpsilon >= p.until;
        case RoutineWait::Until:
            return p.predicate == nullptr || (*p.predicate)();
    }
    return true;
}

void RoutineScheduler::Step(std::uint32_t index) {
    Entry& e = entries_[index];
    e.running = true;
    ++resuming_;
    e.handle.resume();
    --resuming_;
    Entry& after = entries_[index];  // entries_ may have grown while the routine ran
    after.running = false;
    if (after.handle.done() || after.stopRequested)
        Free(index);
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this phase are appended to order_ and wait for a later frame
    // anyway (IsDue checks the frame), so walking the grown vector is harmless.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const std::uint32_t index = order_[i];
        Entry& e = entries_[index];
        if (!e.live || e.running || e.stopRequested)
            continue;
        bool due = false;
        try {
            due = IsDue(e.handle.promise());
        } catch (const std::exception& ex) {
            Log::Error(std::string("Routine wait condition threw: ") + ex.what());
            Free(index);
            continue;
        }
        if (due)
            Step(index);
    }
    if (resuming_ == 0) {
        std::erase_if(order_, [&](std::uint32_t idx) { return !entries_[idx].live; });
        free_.insert(free_.end(), released_.begin(), released_.end());
        released_.clear();
    }
}

}  // namespace platform
