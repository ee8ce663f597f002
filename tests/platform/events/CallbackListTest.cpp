/*
 * Exercises callback lists that bind labelled operations and run them in binding order. The
 * operations record into local variables, and each test compares the recording with the expected
 * calls, so a skipped, repeated or reordered call shows up. Trouble with a binding is expected in
 * the log and not as an exception out of Invoke, so the tests that provoke it open a LogCapture
 * first and search its texts for the label.
 */
#include "platform/events/CallbackList.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(CallbackList, TheThreeKindsCallTheirOperationsInBindingOrder) {
    std::vector<std::string> calls;

    PlainEvent plain;
    plain.Bind("door.Open", [&] { calls.push_back("open"); });
    plain.Bind("lamp.On", [&] { calls.push_back("on"); });
    plain.Invoke();

    IntEvent score;
    score.Bind("hud.SetScore", [&](int n) { calls.push_back("score" + std::to_string(n)); });
    score.Invoke(12);

    StringEvent say;
    say.Bind("bubble.Show", [&](std::string_view s) { calls.push_back(std::string(s)); });
    say.Invoke(std::string("from a temporary"));  // the view lives for the whole Invoke
    say.Invoke("literal");

    EXPECT_EQ(calls,
              (std::vector<std::string>{"open", "on", "score12", "from a temporary", "literal"}));
    EXPECT_EQ(plain.Size(), 2u);
    EXPECT_FALSE(plain.Empty());
}

TEST(CallbackList, DeadTargetIsSkippedAndReportedOnceUntilItComesBack) {
    LogCapture log;
    IntEvent event;
    bool lampAlive = true;
    std::vector<std::string> calls;
    event.Bind(
        "lamp.Blink", [&](int n) { calls.push_back("lamp" + std::to_string(n)); },
        [&] { return lampAlive; });
    event.Bind("bell.Ring", [&](int n) { calls.push_back("bell" + std::to_string(n)); });

    event.Invoke(1);
    lampAlive = false;
    // The target is dead for two calls in a row, but just one warning is expected below, so the
    // second skip has to be silent.
    event.Invoke(2);
    event.Invoke(3);
    // No new Bind is needed: the liveness check is asked again, and lamp4 comes ahead of bell4
    // because the binding kept its place.
    lampAlive = true;
    event.Invoke(4);

    EXPECT_EQ(calls,
              (std::vector<std::string>{"lamp1", "bell1", "bell2", "bell3", "lamp4", "bell4"}));
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("lamp.Blink"), std::string::npos);
    EXPECT_EQ(event.Size(), 2u);  // a dead target stays bound
}

TEST(CallbackList, ThrowingOperationIsLoggedWithItsLabelAndTheRestRun) {
    LogCapture log;
    PlainEvent event;
    std::vector<std::string> calls;
    event.Bind("first.Ok", [&] { calls.push_back("first"); });
    event.Bind("crate.Break", [] { throw std::runtime_error("no crate"); });
    // Here the liveness check throws, not the operation. The operation must then not run, which is
    // why "checked" is absent from the expected calls, and the failure is still logged under this
    // label.
    event.Bind(
        "alive.Throws", [&] { calls.push_back("checked"); },
        []() -> bool { throw std::runtime_error("check failed"); });
    event.Bind("last.Ok", [&] { calls.push_back("last"); });

    EXPECT_NO_THROW(event.Invoke());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("crate.Break"), std::string::npos);
    EXPECT_NE(errors[0].find("no crate"), std::string::npos);
    EXPECT_NE(errors[1].find("alive.Throws"), std::string::npos);
}

TEST(CallbackList, ChangesDuringInvokeFollowTheEventRules) {
    PlainEvent event;
    std::vector<std::string> calls;
    int depth = 0;
    event.Bind("a", [&] {
        calls.push_back("a");
        // Only the first run of "a" sees depth at 0. Without this guard each nested Invoke would
        // start another and never end.
        if (depth++ == 0) {
            event.Bind("late", [&] { calls.push_back("late"); });
            event.Invoke();  // nested: runs fully, "late" included
        }
    });
    event.Bind("b", [&] { calls.push_back("b"); });
    event.Invoke();
    // Outer "a", then the nested a, b, late, then the outer "b". The outer walk leaves "late" out
    // because it was bound after that walk began.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b", "late", "b"}));

    calls.clear();
    event.Clear();
    event.Bind("clearer", [&] {
        calls.push_back("clearer");
        event.Clear();
    });
    event.Bind("never", [&] { calls.push_back("never"); });
    event.Invoke();
    // The list is empty by now, so "clearer" stays recorded once over both calls; "never" was
    // dropped before the first walk reached it.
    event.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"clearer"});
    EXPECT_TRUE(event.Empty());
}

TEST(CallbackList, EmptyOperationIsRefusedAndMovedListKeepsItsEntries) {
    LogCapture log;
    IntEvent event;
    event.Bind("ghost.Nothing", IntEvent::Operation{});
    EXPECT_TRUE(event.Empty());
    EXPECT_EQ(log.CountContaining("ghost.Nothing"), 1u);

    int total = 0;
    event.Bind("sum.Add", [&](int n) { total += n; });
    IntEvent moved = std::move(event);
    event.Invoke(1);  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    // A binding left behind in the source would have added 1 as well, giving 6 instead of 5.
    moved.Invoke(5);
    EXPECT_EQ(total, 5);
    EXPECT_EQ(moved.Size(), 1u);
}

}  // namespace
}  // namespace platform
