#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
// Summed frame times drift by rounding: without a tolerance a 2 s wait at a fixed 1/60 s
// step could end one frame late.
constexpr double kTimeEpsilon = 1e-6;

// Frames by size class (64 bytes each, up to 2 KiB) come from slabs carved into frames of
// the class: the first routine of a class takes a slab, so the routines a run starts again
// and again (a hit's blink on every sprite of the cat, a dog's chase) reuse the frames of
// the earlier ones and allocate nothing once the game is warm. A class holds a few slabs at
// most; frames beyond them, and larger frames, use the heap as is.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 32;
constexpr std::size_t kSlabBytes = 8192;
constexpr std::size_t kMinFramesPerSlab = 8;
constexpr std::size_t kSlabsPerClass = 4;

struct FrameClass {
    std::vector<void*> free;
    std::array<std::byte*, kSlabsPerClass> slabs{};
    std::size_t slabCount = 0;
    std::size_t framesPerSlab = 0;

    bool Owns(const void* frame, std::size_t frameBytes) const {
        const auto* p = static_cast<const std::byte*>(frame);
        const std::less<const std::byte*> before;
        for (std::size_t i = 0; i < slabCount; ++i) {
            if (!before(p, slabs[i]) && before(p, slabs[i] + framesPerSlab * frameBytes))
                return true;
        }
        return false;
    }
};

struct FrameCache {
    std::array<FrameClass, kFrameClasses> classes;
};

// Never destroyed: a routine may end during the destruction of statics.
FrameCache& Frames() {
    static FrameCache* cache = new FrameCache;
    return *cache;
}

std::size_t FrameClassOf(std::size_t size) {
    return (size + kFrameClass - 1) / kFrameClass;  // 1 .. ; 0 only for an empty frame
}

bool AddSlab(FrameClass& fc, std::size_t frameBytes) {
    if (fc.slabCount == kSlabsPerClass)
        return false;
    if (fc.framesPerSlab == 0) {
        fc.framesPerSlab = std::max(kMinFramesPerSlab, kSlabBytes / frameBytes);
        fc.free.reserve(fc.framesPerSlab * kSlabsPerClass);  // keeping a frame never allocates
    }
    auto* slab = static_cast<std::byte*>(::operator new(fc.framesPerSlab* frameBytes));
    fc.slabs[fc.slabCount++] = slab;
    for (std::size_t i = fc.framesPerSlab; i-- > 0;)
        fc.free.push_back(slab + i * frameBytes);
    return true;
}

// At exit, gives the slabs back to the heap, each class whose frames have all come back (a
// routine still alive in a static keeps its class's slabs).
struct FrameSlabRelease {
    ~FrameSlabRelease() {
        FrameCache& cache = Frames();
        for (FrameClass& fc : cache.classes) {
            if (fc.slabCount == 0 || fc.free.size() != fc.slabCount * fc.framesPerSlab)
                continue;
            for (std::size_t i = 0; i < fc.slabCount; ++i) {
                ::operator delete(fc.slabs[i]);
                fc.slabs[i] = nullptr;
            }
            fc.slabCount = 0;
            fc.free.clear();
        }
    }
};
FrameSlabRelease frameSlabRelease;
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClassOf(size);
    if (c == 0 || c > kFrameClasses)
        return ::operator new(size);
    FrameClass& fc = Frames().classes[c - 1];
    if (fc.free.empty() && !AddSlab(fc, c * kFrameClass))
        return ::operator new(size);
    void* f = fc.free.back();
    fc.free.pop_back();
    return f;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (frame == nullptr)
        return;
    const std::size_t c = FrameClassOf(size);
    if (c != 0 && c <= kFrameClasses) {
        FrameClass& fc = Frames().classes[c - 1];
        if (fc.Owns(frame, c * kFrameClass)) {
            fc.free.push_back(frame);
            return;
        }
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

RoutineScheduler::RoutineScheduler() {
    // A scene's routines at once stay well under this: its lists never grow mid-run.
    entries_.reserve(kReservedRoutines);
    order_.reserve(kReservedRoutines);
    free_.reserve(kReservedRoutines);
    released_.reserve(kReservedRoutines);
}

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
