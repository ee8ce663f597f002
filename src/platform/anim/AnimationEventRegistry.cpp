/*
 * Keeps a list of named handlers and calls the matching ones for each event. Removal has two
 * stages: Unregister marks entries, and Prune erases them once dispatching_ is back at 0. Being a
 * counter and not a flag, it also covers a handler that triggers another dispatch. Until the
 * outermost call ends nothing is erased, so the indices and entry references in Dispatch stay
 * valid.
 */
#include "platform/anim/AnimationEventRegistry.h"

#include <exception>
#include <utility>

#include "platform/log/Log.h"

namespace platform {

bool AnimationEventRegistry::Register(std::string function, Handler handler, ObjectRef owner) {
    if (function.empty() || !handler)
        return false;
    auto entry = std::make_unique<Entry>();
    entry->function = std::move(function);
    entry->handler = std::move(handler);
    entry->owner = owner;
    // An entry whose owner has slot 0 counts as ownerless; Unregister passes over it, so it stays
    // for the registry's lifetime.
    entry->hasOwner = owner.slot != 0;
    // Owners that died since the last registration leave their entries behind; a pooled
    // effect re-registering on every spawn must not grow the list without end.
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->Live(); });
    }
    entries_.push_back(std::move(entry));
    return true;
}

void AnimationEventRegistry::Unregister(ObjectRef owner) {
    for (auto& entry : entries_) {
        if (entry->hasOwner && entry->owner == owner)
            entry->removed = true;
    }
    prunePending_ = true;
    if (dispatching_ == 0)
        Prune();
}

std::size_t AnimationEventRegistry::Dispatch(const AnimationEvent& event) {
    std::size_t called = 0;
    ++dispatching_;
    // Only the entries present when the event began; the vector may grow meanwhile.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        // Liveness is tested on each turn, so a handler removed by an earlier one in the same
        // event is not called.
        if (entry.function != event.function || !entry.Live())
            continue;
        ++called;
        // A throw must not leave this loop, or dispatching_ would never drop back and pruning
        // would stop for good.
        try {
            entry.handler(event);
        } catch (const std::exception& e) {
            Log::Error("animation event '" + entry.function + "' threw: " + e.what());
        } catch (...) {
            Log::Error("animation event '" + entry.function + "' threw");
        }
    }
    --dispatching_;
    if (dispatching_ == 0 && prunePending_)
        Prune();
    return called;
}

std::size_t AnimationEventRegistry::CountFor(std::string_view function) const {
    std::size_t n = 0;
    for (const auto& entry : entries_) {
        if (entry->function == function && entry->Live())
            ++n;
    }
    return n;
}

void AnimationEventRegistry::Prune() {
    prunePending_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
}

}  // namespace platform
