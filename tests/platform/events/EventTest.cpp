/*
 * Runs the shared delivery rules against Event<int> through a thin adapter, then tests what the
 * suite leaves out: argument passing, tokens, moving, clearing and empty listeners. Listeners are
 * attached in two ways: Connect returns an EventConnection that can be released and asked whether
 * it is active, while Add returns a token that has to go back to Remove on the same event.
 */
#include "platform/events/Event.h"

#include "platform/log/Log.h"

#include "DeliveryRules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct EventDispatcher {
    // Uses Connect and not Event::Add, because the suite works with EventConnection handles and
    // Event::Add gives back only a token.
    EventConnection Add(std::function<void(int)> fn) { return event.Connect(std::move(fn)); }
    void Fire(int value) { event.Raise(value); }
    std::size_t Count() const { return event.ListenerCount(); }

    Event<int> event;
};

TEST(Event, PassesEveryArgumentAndValuesStayUnchangedForTheNextListener) {
    // One parameter each by value, by const reference and by mutable reference; through the last
    // one listeners can hand results back to the raiser.
    Event<int, const std::string&, std::vector<int>&> event;
    std::vector<std::string> seen;
    std::vector<int> sink;
    auto first = event.Connect([&](int n, const std::string& s, std::vector<int>& out) {
        seen.push_back(std::to_string(n) + s);
        out.push_back(n);
    });
    // Takes its int by value and changes it: the next listener must not notice.
    auto second = event.Connect([&](int n, const std::string& s, std::vector<int>& out) {
        n += 100;
        seen.push_back(std::to_string(n) + s);
        out.push_back(n);
    });
    auto third = event.Connect([&](int n, const std::string& s, std::vector<int>&) {
        seen.push_back(std::to_string(n) + s);
    });
    event.Raise(7, "x", sink);
    EXPECT_EQ(seen, (std::vector<std::string>{"7x", "107x", "7x"}));
    EXPECT_EQ(sink, (std::vector<int>{7, 107}));  // a reference argument is shared as given
}

TEST(Event, TokensRemoveTheirOwnListenerOnly) {
    Event<> event;
    Event<> other;
    std::vector<std::string> calls;
    const EventToken a = event.Add([&] { calls.push_back("a"); });
    const EventToken b = event.Add([&] { calls.push_back("b"); });
    const EventToken foreign = other.Add([&] { calls.push_back("foreign"); });
    EXPECT_TRUE(a.IsValid());
    EXPECT_NE(a, b);

    // foreign is the first token of its event, just as a is of this one. If tokens were plain
    // per-event numbers the two could be equal, and this call would remove a.
    EXPECT_FALSE(event.Remove(foreign));
    EXPECT_FALSE(event.Remove(EventToken{}));
    EXPECT_TRUE(event.Remove(a));
    EXPECT_FALSE(event.Remove(a));  // twice
    event.Raise();
    other.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "foreign"}));
}

TEST(Event, ListenerTogglingOthersByTokenKeepsTheWalkIntact) {
    // The observable-value case: a listener switches the others around while being raised.
    Event<int> changed;
    std::vector<std::string> calls;
    EventToken b;
    EventToken c;
    auto listenB = [&](int v) { calls.push_back("b" + std::to_string(v)); };
    // The lambda captures b and c by reference because they get their tokens only after this Add;
    // by-value captures would hold invalid ones.
    changed.Add([&](int v) {
        calls.push_back("a" + std::to_string(v));
        // Limited to the value 1 so that the second Raise shows the settled list without toggling
        // it again.
        if (v == 1) {
            changed.Remove(c);  // not reached yet: skipped now
            changed.Remove(b);  // removed and added again: back at the end, next time
            b = changed.Add(listenB);
        }
    });
    b = changed.Add(listenB);
    c = changed.Add([&](int v) { calls.push_back("c" + std::to_string(v)); });
    changed.Raise(1);
    changed.Raise(2);
    // Raise(1) reaches only a: c and the old b are gone, and the new b joined too late. Raise(2)
    // then finds a and b, in that order.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "b2"}));
    EXPECT_EQ(changed.ListenerCount(), 2u);
}

TEST(Event, MovedEventKeepsListenersAndConnections) {
    std::vector<int> calls;
    Event<int> original;
    EventConnection connection = original.Connect([&](int v) { calls.push_back(v); });
    Event<int> moved = std::move(original);
    original.Raise(1);  // NOLINT(bugprone-use-after-move): a moved-from event is empty
    moved.Raise(2);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_TRUE(connection.IsActive());

    Event<int> target;
    // Records the negated value, so a wrongly surviving listener would show up as -3 in the
    // recording.
    EventConnection lost = target.Connect([&](int v) { calls.push_back(-v); });
    target = std::move(moved);  // drops target's own listener
    EXPECT_FALSE(lost.IsActive());
    target.Raise(3);
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));

    // The handle was made by original, and its listener has since moved twice. Releasing it must
    // still empty target, so a connection follows its listener and not the object that created it.
    connection.Release();
    EXPECT_FALSE(target.HasListeners());
}

TEST(Event, ClearAndEmptyListeners) {
    LogCapture log;
    Event<int> event;
    // An empty listener is refused with a warning and an invalid token or inactive connection, not
    // with an exception.
    EXPECT_FALSE(event.Add(Event<int>::Listener{}).IsValid());
    EXPECT_FALSE(event.Connect(Event<int>::Listener{}).IsActive());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    event.Raise(1);  // no listeners ever: nothing happens

    int calls = 0;
    EventConnection kept = event.Connect([&](int) { ++calls; });
    event.Add([&](int) { ++calls; });
    // Clear drops listeners of both kinds, and kept turns inactive although nobody released it.
    event.Clear();
    event.Raise(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(kept.IsActive());
}

}  // namespace

namespace test {
// Placed in namespace test because the macro refers to names that the suite's registration defined
// in platform::test.
INSTANTIATE_TYPED_TEST_SUITE_P(Event, DeliveryRules, EventDispatcher);
}  // namespace test

}  // namespace platform
