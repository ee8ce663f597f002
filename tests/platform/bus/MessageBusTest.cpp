/*
 * Checks the message bus: which subscribers a published message reaches, what happens when a
 * filter throws or a handler is empty, and how subscriptions end. A subscription is an owning
 * handle, so releasing, overwriting or destroying it removes the handler, and a set does this for
 * several at once. The delivery rules shared with other dispatchers run against the bus through a
 * small adapter.
 */
#include "platform/bus/MessageBus.h"

#include "platform/bus/SubscriptionSet.h"
#include "platform/log/Log.h"

#include "../events/DeliveryRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

// Shaped like the game's message: a sender, an id and something to carry.
struct Note {
    // Compared by address only, so any object can stand as a sender.
    const void* sender = nullptr;
    std::uint32_t id = 0;
    int value = 0;
};

// Gives the bus the Add, Fire and Count interface that the shared delivery rules are written
// against.
struct BusDispatcher {
    EventConnection Add(std::function<void(int)> fn) {
        // The rules work with plain ints, so the handler is wrapped to take the note's value out.
        return bus.Subscribe([fn = std::move(fn)](const Note& note) { fn(note.value); });
    }
    void Fire(int value) { bus.Publish(Note{nullptr, 0, value}); }
    std::size_t Count() const { return bus.SubscriberCount(); }

    MessageBus<Note> bus;
};

TEST(MessageBus, FiltersPickTheirMessagesAndUnwantedOnesAreDropped) {
    MessageBus<Note> bus;
    std::vector<std::string> calls;
    // Builds a handler that appends its subscriber's name and the message id, so "even" receiving
    // id 2 adds "even2".
    auto record = [&calls](const char* who) {
        return [&calls, who](const Note& n) { calls.push_back(who + std::to_string(n.id)); };
    };
    int sender = 0;
    struct Subscriber {
        const char* name;
        MessageBus<Note>::Filter filter;
    };
    // An empty filter lets everything through, as "all" shows. "none" appears in no expected list.
    const std::vector<Subscriber> subscribers = {
        {"all", {}},
        {"even", [](const Note& n) { return n.id % 2 == 0; }},
        {"three", [](const Note& n) { return n.id == 3; }},
        {"fromSender", [&sender](const Note& n) { return n.sender == &sender; }},
        {"none", [](const Note&) { return false; }},
    };
    SubscriptionSet set;
    for (const auto& s : subscribers)
        set.Add(bus.Subscribe(s.filter, record(s.name)));

    struct Case {
        Note note;
        std::vector<std::string> expected;
    };
    // The lists also fix the order of calls, which is the order of subscribing. Id 4 is even and
    // carries the sender's address, so three handlers answer.
    const std::vector<Case> cases = {
        {{nullptr, 1, 0}, {"all1"}},
        {{nullptr, 2, 0}, {"all2", "even2"}},
        {{nullptr, 3, 0}, {"all3", "three3"}},
        {{&sender, 4, 0}, {"all4", "even4", "fromSender4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note.id);
        calls.clear();
        bus.Publish(c.note);
        EXPECT_EQ(calls, c.expected);
    }

    // Only the filtering subscribers left: an id none of them wants goes nowhere, quietly.
    set.Clear();
    // Index 2 is the "three" filter, which turns id 9 away.
    auto onlyThree = bus.Subscribe(subscribers[2].filter, record("three"));
    LogCapture log;
    calls.clear();
    bus.Publish(Note{nullptr, 9, 0});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(MessageBus, ThrowingFilterIsLoggedAndSkipsOnlyThatSubscriber) {
    MessageBus<Note> bus;
    LogCapture log;
    int handled = 0;
    // The 100 would show up in the total if the handler ran despite its filter throwing. A result
    // of 1 means only the good one was called.
    auto bad = bus.Subscribe([](const Note&) -> bool { throw std::logic_error("bad filter"); },
                             [&handled](const Note&) { handled += 100; });
    auto good = bus.Subscribe([&handled](const Note&) { ++handled; });
    bus.Publish(Note{});
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(log.CountContaining("bad filter"), 1u);
}

TEST(MessageBus, EmptyHandlerIsRefused) {
    MessageBus<Note> bus;
    LogCapture log;
    // The explicit Handler type passes an empty function. Subscribing it returns an inactive
    // handle and logs one warning.
    Subscription none = bus.Subscribe(MessageBus<Note>::Handler{});
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(bus.SubscriberCount(), 0u);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    bus.Publish(Note{});  // nothing to call, nothing to crash on
}

TEST(Subscription, MoveHandsOverAndAssignmentReleasesTheOldOne) {
    MessageBus<Note> bus;
    std::vector<std::string> calls;
    Subscription first = bus.Subscribe([&calls](const Note&) { calls.push_back("first"); });
    Subscription second = bus.Subscribe([&calls](const Note&) { calls.push_back("second"); });

    // The handler stays subscribed throughout the move; only the handle that owns it changes.
    Subscription taken = std::move(first);
    EXPECT_FALSE(first.IsActive());  // NOLINT(bugprone-use-after-move): moved-from is defined
    EXPECT_TRUE(taken.IsActive());

    taken = std::move(second);  // "first" goes away, "second" stays
    bus.Publish(Note{});
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_EQ(bus.SubscriberCount(), 1u);

    Subscription empty;
    EXPECT_FALSE(empty.IsActive());
    // Releasing a handle that holds nothing is allowed.
    empty.Release();
}

TEST(SubscriptionSet, ReleasesTogetherOnClearAndDestruction) {
    MessageBus<Note> bus;
    int calls = 0;
    auto count = [&calls](const Note&) { ++calls; };
    {
        SubscriptionSet set;
        set.Add(bus.Subscribe(count));
        set += bus.Subscribe(count);
        set.Add(Subscription{});  // inactive: not kept
        EXPECT_EQ(set.Size(), 2u);
        bus.Publish(Note{});
        EXPECT_EQ(calls, 2);

        set.Clear();
        EXPECT_TRUE(set.Empty());
        bus.Publish(Note{});
        EXPECT_EQ(calls, 2);

        set.Add(bus.Subscribe(count));
        // The handler now belongs to the new set and still runs once per message, taking the count
        // from 2 to 3.
        SubscriptionSet moved = std::move(set);
        EXPECT_EQ(moved.Size(), 1u);
        bus.Publish(Note{});
        EXPECT_EQ(calls, 3);
    }
    // Both sets are gone here, and the destructor of the one that held the handler has released
    // it.
    EXPECT_EQ(bus.SubscriberCount(), 0u);
}

TEST(SubscriptionSet, ClearedFromInsideItsOwnHandler) {
    MessageBus<Note> bus;
    SubscriptionSet set;
    std::vector<std::string> calls;
    // The first handler clears the set while the bus is still delivering. "b" is released before
    // its turn and must be skipped in that same publish, and the second publish finds nobody.
    set.Add(bus.Subscribe([&](const Note&) {
        calls.push_back("a");
        set.Clear();
    }));
    set.Add(bus.Subscribe([&](const Note&) { calls.push_back("b"); }));
    bus.Publish(Note{});
    bus.Publish(Note{});
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST(SubscriptionSet, OutlivingTheBusIsHarmless) {
    SubscriptionSet set;
    {
        // The bus dies first, so the set is left holding a subscription to a bus that no longer
        // exists, and clearing it must still work.
        MessageBus<Note> bus;
        set.Add(bus.Subscribe([](const Note&) {}));
    }
    set.Clear();
    EXPECT_TRUE(set.Empty());
}

}  // namespace

namespace test {
// A typed suite has to be instantiated in the namespace that defines it, hence the separate test
// namespace.
INSTANTIATE_TYPED_TEST_SUITE_P(MessageBus, DeliveryRules, BusDispatcher);
}  // namespace test

}  // namespace platform
