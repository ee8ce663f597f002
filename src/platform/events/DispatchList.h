#pragma once
// The one delivery engine behind MessageBus, Event and CallbackList: an ordered list of
// type-erased receivers and the walk that calls them. The templates on top only turn their
// typed arguments into a payload pointer and back.
//
// Delivery rules (the templates promise exactly these to their callers):
// - Dispatch calls every active receiver, in the order they were added, before it returns.
// - A dispatch started from inside a receiver runs to the end before the outer one continues.
// - A receiver added during a dispatch is not called for any dispatch already in progress;
//   it is called by dispatches started after it was added (nested ones included).
// - A receiver removed during a dispatch gets no further call, including the rest of the
//   dispatch in progress and every outer one.
// - An exception thrown by a receiver is caught and logged as an error; the walk goes on.
// - Dispatch never allocates: the walk goes by index over the receivers that existed when it
//   started, and removed receivers are only unlinked once no dispatch is running.
// - Receivers are freed outside the walk, so a receiver may remove itself. Their destructors
//   may add, remove or dispatch (a captured handle or owner going away): that is handled.
// - The list may lose its owner inside a receiver (an object destroyed by its own event):
//   Dispatch keeps the list alive until it returns.
//
// Main thread only: no locks. Only use it through std::shared_ptr (see Create).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class DispatchList : public std::enable_shared_from_this<DispatchList> {
public:
    // One receiver. Deliver gets the payload pointer passed to Dispatch; the typed subclass
    // knows what it points to.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        virtual void Deliver(const void* payload) = 0;
        // Names the receiver in the error line when it throws; empty for none.
        virtual std::string_view Label() const { return {}; }
    };

    // `owner` names the list in log lines ("message bus", "event"); it must outlive the list
    // (pass a literal).
    static std::shared_ptr<DispatchList> Create(std::string_view owner);

    DispatchList(const DispatchList&) = delete;
    DispatchList& operator=(const DispatchList&) = delete;
    ~DispatchList();

    // Appends a receiver and returns its id: non-zero and unique in the process, so an id
    // from another list never matches here. A null receiver is ignored and returns 0.
    std::uint64_t Add(std::unique_ptr<Receiver> receiver);

    // Stops calls to the receiver. Returns false if the id is unknown or already removed.
    // Outside a dispatch the receiver is freed at once, else when the outermost one ends.
    bool Remove(std::uint64_t id);

    // Removes every receiver (same freeing rule as Remove).
    void RemoveAll();

    // True while the receiver with this id is still active.
    bool Contains(std::uint64_t id) const;

    // Active receivers.
    std::size_t Size() const { return activeCount_; }

    // Calls every active receiver with `payload`, following the rules above.
    void Dispatch(const void* payload);
    // The same, but the walk ends early once *stamp differs from its value at the start: the
    // owner bumps it when a receiver's action supersedes this payload (an observable value
    // written again from inside a listener has already told every listener the new value,
    // so the rest must not get the stale one last).
    void Dispatch(const void* payload, const std::uint64_t& stamp);

private:
    struct Slot {
        std::uint64_t id = 0;
        bool active = true;
        std::unique_ptr<Receiver> receiver;
    };

    explicit DispatchList(std::string_view owner) : owner_(owner) {}

    // Slots are sorted by id (ids only grow), so lookups are binary searches.
    std::vector<Slot>::iterator Find(std::uint64_t id);
    std::vector<Slot>::const_iterator Find(std::uint64_t id) const;
    void Walk(const void* payload, const std::uint64_t* stamp);
    void Deactivate(Slot& slot);
    void Compact();
    void ReportFailure(const Receiver& receiver, std::string_view what) const;

    std::string_view owner_;
    std::vector<Slot> slots_;
    std::size_t activeCount_ = 0;
    int depth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace platform
