#pragma once
// An ordered list of bound operations a component invokes, e.g. "when the door opens, start
// the lamp's animation and play the chime". Scene loading binds each entry to an operation
// of a scene object found by name; the label (usually "object.operation") names it in logs.
//
// Invoke calls the bound operations in binding order:
// - An entry whose target is no longer alive (its targetAlive check says false) is skipped;
//   the first skip of each entry logs a warning, later ones are silent. The check runs on
//   every Invoke, so a target that comes back is called again.
// - An operation that throws is logged as an error with its label; the rest still run, and
//   Invoke never throws.
// - During an Invoke the list follows the event rules: entries bound inside it wait for the
//   next Invoke, Clear inside it stops the remaining calls, a nested Invoke completes first.
// - Invoke allocates nothing; Bind does.
// Main thread only. Movable; a moved-from list is empty.
//
// StringEvent passes std::string_view: no copy per invoke, and literals, std::string and
// scene text all bind to it. An operation that keeps the text must copy it.

#include "platform/events/DispatchList.h"
#include "platform/log/Log.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace platform {

template <class... Args>
class CallbackList {
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "every operation gets the same arguments: no rvalue references");

public:
    using Operation = std::function<void(Args...)>;
    using AliveCheck = std::function<bool()>;

    CallbackList() = default;
    ~CallbackList() { Reset(); }
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&& other) noexcept {
        if (this != &other) {
            Reset();
            list_ = std::move(other.list_);
        }
        return *this;
    }
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Appends an operation. Without a targetAlive check the target counts as always alive.
    // An empty operation is refused with a warning (a scene entry that named nothing).
    void Bind(std::string label, Operation op, AliveCheck targetAlive = {}) {
        if (!op) {
            Log::Warning("callback list: refused an empty operation '" + label + "'");
            return;
        }
        if (!list_)
            list_ = DispatchList::Create("callback list");
        list_->Add(
            std::make_unique<Entry>(std::move(label), std::move(op), std::move(targetAlive)));
    }

    void Invoke(Args... args) {
        if (!list_ || list_->Size() == 0)
            return;
        const Packed packed{args...};
        list_->Dispatch(&packed);
    }

    void Clear() {
        if (list_)
            list_->RemoveAll();
    }

    // Bound entries, dead targets included.
    std::size_t Size() const { return list_ ? list_->Size() : 0; }
    bool Empty() const { return Size() == 0; }

private:
    template <class A>
    using Passed = std::conditional_t<std::is_reference_v<A>, A, const A&>;
    using Packed = std::tuple<Passed<Args>...>;

    class Entry final : public DispatchList::Receiver {
    public:
        Entry(std::string label, Operation op, AliveCheck alive)
            : label_(std::move(label)), op_(std::move(op)), alive_(std::move(alive)) {}

        void Deliver(const void* payload) override {
            if (alive_ && !alive_()) {
                if (!reportedDead_) {
                    reportedDead_ = true;
                    Log::Warning("callback list: skipped '" + label_ + "', its target is gone");
                }
                return;
            }
            std::apply(op_, *static_cast<const Packed*>(payload));
        }
        std::string_view Label() const override { return label_; }

    private:
        std::string label_;
        Operation op_;
        AliveCheck alive_;
        bool reportedDead_ = false;
    };

    void Reset() {
        if (list_)
            list_->RemoveAll();
        list_.reset();
    }

    std::shared_ptr<DispatchList> list_;
};

using PlainEvent = CallbackList<>;
using IntEvent = CallbackList<int>;
using StringEvent = CallbackList<std::string_view>;

}  // namespace platform
