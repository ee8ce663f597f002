#include "platform/events/DispatchList.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <utility>

namespace platform {
namespace {

// Ids are unique across all lists so a token or handle can never hit a stranger's receiver.
std::atomic<std::uint64_t> nextId{1};

// Depth bookkeeping must survive anything that escapes the walk (only a failing log line can).
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

std::shared_ptr<DispatchList> DispatchList::Create(std::string_view owner) {
    return std::shared_ptr<DispatchList>(new DispatchList(owner));
}

DispatchList::~DispatchList() = default;

std::uint64_t DispatchList::Add(std::unique_ptr<Receiver> receiver) {
    if (!receiver)
        return 0;
    const std::uint64_t id = nextId.fetch_add(1, std::memory_order_relaxed);
    // May reallocate while a walk is running: the walk re-reads slots by index and the
    // receivers themselves live on the heap, so nothing it holds moves.
    slots_.push_back(Slot{id, true, std::move(receiver)});
    ++activeCount_;
    return id;
}

std::vector<DispatchList::Slot>::iterator DispatchList::Find(std::uint64_t id) {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), id,
                               [](const Slot& slot, std::uint64_t key) { return slot.id < key; });
    return (it != slots_.end() && it->id == id) ? it : slots_.end();
}

std::vector<DispatchList::Slot>::const_iterator DispatchList::Find(std::uint64_t id) const {
    auto it = std::lower_bound(slots_.begin(), slots_.end(), id,
                               [](const Slot& slot, std::uint64_t key) { return slot.id < key; });
    return (it != slots_.end() && it->id == id) ? it : slots_.end();
}

void DispatchList::Deactivate(Slot& slot) {
    slot.active = false;
    --activeCount_;
    needsCompact_ = true;
}

bool DispatchList::Remove(std::uint64_t id) {
    auto it = Find(id);
    if (it == slots_.end() || !it->active)
        return false;
    Deactivate(*it);
    if (depth_ == 0)
        Compact();
    return true;
}

void DispatchList::RemoveAll() {
    for (Slot& slot : slots_) {
        if (slot.active)
            Deactivate(slot);
    }
    if (depth_ == 0)
        Compact();
}

bool DispatchList::Contains(std::uint64_t id) const {
    auto it = Find(id);
    return it != slots_.end() && it->active;
}

void DispatchList::Dispatch(const void* payload) {
    Walk(payload, nullptr);
}

void DispatchList::Dispatch(const void* payload, const std::uint64_t& stamp) {
    Walk(payload, &stamp);
}

void DispatchList::Walk(const void* payload, const std::uint64_t* stamp) {
    // A receiver may destroy whoever owns this list; stay alive until the walk is done.
    const std::shared_ptr<DispatchList> keepAlive = shared_from_this();
    const std::uint64_t start = stamp != nullptr ? *stamp : 0;
    {
        DepthGuard guard(depth_);
        // Receivers added from here on sit past `end` and are left for later dispatches.
        const std::size_t end = slots_.size();
        for (std::size_t i = 0; i < end; ++i) {
            if (stamp != nullptr && *stamp != start)
                break;
            if (!slots_[i].active)
                continue;
            Receiver& receiver = *slots_[i].receiver;
            try {
                receiver.Deliver(payload);
            } catch (const std::exception& e) {
                ReportFailure(receiver, e.what());
            } catch (...) {
                ReportFailure(receiver, "unknown exception");
            }
        }
    }
    if (depth_ == 0 && needsCompact_)
        Compact();
}

void DispatchList::Compact() {
    // Freeing a receiver runs its destructor, which may release other handles on this list
    // or even dispatch. Counting as "inside a walk" keeps those changes deferred, so the
    // vector is never edited under our feet; they are picked up by the next pass.
    DepthGuard guard(depth_);
    while (needsCompact_) {
        needsCompact_ = false;
        for (std::size_t i = 0; i < slots_.size();) {
            if (slots_[i].active) {
                ++i;
                continue;
            }
            std::unique_ptr<Receiver> dead = std::move(slots_[i].receiver);
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
            dead.reset();
        }
    }
}

void DispatchList::ReportFailure(const Receiver& receiver, std::string_view what) const {
    // Logging builds a string; if even that fails there is nothing better to do than go on.
    try {
        std::string line(owner_);
        const std::string_view label = receiver.Label();
        if (label.empty()) {
            line += ": a receiver threw: ";
        } else {
            line += ": '";
            line += label;
            line += "' threw: ";
        }
        line += what;
        Log::Error(line);
    } catch (...) {
    }
}

}  // namespace platform
