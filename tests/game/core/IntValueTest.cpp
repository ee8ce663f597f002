/*
 * Checks how an IntValue reports its writes, and how an IntValueListener passes them on. Each
 * write tells the listeners the new value and its delta before it is stored, so a listener can
 * still read the old value and can correct the new one with a nested write. The tests record the
 * calls in vectors and compare the whole sequence, which pins order and count as well as the final
 * value. The last test follows a listener component through enabling, a change and disabling.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core/IntValue.h"
#include "core/IntValueListener.h"
#include "platform/object/Scene.h"

namespace game {
namespace {

using Change = std::pair<int, int>;

TEST(IntValue, NotifiesBeforeStoringWithTheDeltaAgainstTheVariable) {
    IntValue v;
    // With the constant left on, Value() would return ConstantValue and hide what SetValue stored.
    v.useConstant = false;
    std::vector<Change> seen;
    std::vector<int> readInside;
    v.OnVariableChange.Add([&](int n, int d) {
        seen.emplace_back(n, d);
        readInside.push_back(v.Value());
    });
    v.SetValue(3);
    v.SetValue(3);
    EXPECT_EQ(seen, (std::vector<Change>{{3, 3}, {3, 0}}))
        << "a write of the same value notifies with 0";
    EXPECT_EQ(readInside, (std::vector<int>{0, 3})) << "listeners see the old value";
    EXPECT_EQ(v.Value(), 3);
}

TEST(IntValue, DeltasBeyondTheIntRangeStopAtTheLimits) {
    IntValue v;
    v.useConstant = false;
    std::vector<Change> seen;
    v.OnVariableChange.Add([&](int n, int d) { seen.emplace_back(n, d); });
    v.SetValue(INT_MIN);
    // INT_MAX - INT_MIN does not fit an int, so the delta is held at INT_MAX; the way back is held
    // at INT_MIN. The first write, from 0, gives INT_MIN exactly.
    v.SetValue(INT_MAX);
    v.SetValue(INT_MIN);
    EXPECT_EQ(seen,
              (std::vector<Change>{{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}}));
}

TEST(IntValue, ConstantIsReadButNeverWritten) {
    IntValue v;  // useConstant is on by default
    v.ConstantValue = 5;
    std::vector<Change> seen;
    v.OnVariableChange.Add([&](int n, int d) { seen.emplace_back(n, d); });
    v.SetValue(8);
    // A delta of 1 here would mean that the 8 had been stored; 9 - 0 = 9 shows it was not.
    v.SetValue(9);
    EXPECT_EQ(v.Value(), 5);
    EXPECT_EQ(seen, (std::vector<Change>{{8, 8}, {9, 9}}))
        << "the variable stays 0 under the constant";
}

TEST(IntValue, ANestedWriteFromAListenerHasTheLastWord) {
    IntValue v;
    v.useConstant = false;
    std::vector<Change> seen;
    v.OnVariableChange.Add([&](int n, int d) {
        seen.emplace_back(n, d);
        // Ends the recursion: the nested write calls this listener again with 9, which is not
        // above 9. Its delta is 9 - 0, not 9 - 12, because the 12 is not stored yet.
        if (n > 9)
            v.SetValue(9);  // clamp, as a health value does
    });
    v.SetValue(12);
    EXPECT_EQ(v.Value(), 9);
    EXPECT_EQ(seen, (std::vector<Change>{{12, 12}, {9, 9}}));
}

// The profile saves the coin balance it is told; a listener before it that corrects the
// value must not leave it saving the stale one.
TEST(IntValue, EveryListenerIsToldTheValueThatStaysLast) {
    IntValue v;
    v.useConstant = false;
    std::vector<Change> first, second;
    // A value no write uses, so a listener that was never called would show up.
    int saved = -1;
    v.OnVariableChange.Add([&](int n, int d) {
        first.emplace_back(n, d);
        if (n > 9)
            v.SetValue(9);
    });
    v.OnVariableChange.Add([&](int n, int d) {
        second.emplace_back(n, d);
        saved = n;
    });
    v.SetValue(12);
    EXPECT_EQ(v.Value(), 9);
    EXPECT_EQ(saved, 9) << "the saving listener keeps the value that stays";
    EXPECT_EQ(first, (std::vector<Change>{{12, 12}, {9, 9}}));
    // The nested write walks both listeners with 9; the outer walk then stops instead of going on
    // to this one with 12.
    EXPECT_EQ(second, (std::vector<Change>{{9, 9}})) << "never told the replaced value";
    v.SetValue(4);  // a write nobody corrects reaches both as before
    EXPECT_EQ(saved, 4);
    EXPECT_EQ(first.back(), Change(4, -5));
}

TEST(IntValue, ListenersChangedByAListenerDoNotBreakTheWalk) {
    IntValue v;
    v.useConstant = false;
    std::vector<std::string> calls;
    // Declared ahead of the listeners because the first one captures it by reference, before the
    // second is registered and the token filled in.
    platform::EventToken second;
    v.OnVariableChange.Add([&](int, int) {
        calls.push_back("first");
        v.OnVariableChange.Remove(second);
        v.OnVariableChange.Add([&](int, int) { calls.push_back("added"); });
    });
    second = v.OnVariableChange.Add([&](int, int) { calls.push_back("second"); });
    v.OnVariableChange.Add([&](int, int) { calls.push_back("third"); });
    v.SetValue(1);
    // The removed listener is skipped although its turn had not come, the added one waits for a
    // later write, and the third is still reached.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(v.Value(), 1);
}

TEST(IntValueListener, PushesTheCurrentValueWhenEnabledAndFollowsChangesUntilDisabled) {
    platform::Scene scene;
    auto value = std::make_shared<IntValue>();
    value->useConstant = false;
    value->SetValue(7);
    std::vector<int> numbers;
    std::vector<std::string> texts;

    platform::GameObject& o = scene.CreateObject("hud");
    // Kept inactive while the value and the bindings are set, so that enabling finds them in place
    // and its first push is seen.
    o.SetActive(false);
    auto& listener = o.AddComponent<IntValueListener>();
    listener.ValueToListen = value;
    listener.OnValueChanged.Bind("n", [&](int n) { numbers.push_back(n); });
    listener.OnValueChangedAsText.Bind("t", [&](std::string_view t) { texts.emplace_back(t); });
    o.SetActive(true);
    EXPECT_EQ(numbers, (std::vector<int>{7}));
    EXPECT_EQ(texts, (std::vector<std::string>{"7"}));

    value->SetValue(-12);
    EXPECT_EQ(texts.back(), "-12");
    o.SetActive(false);
    value->SetValue(1);
    EXPECT_EQ(numbers, (std::vector<int>{7, -12})) << "unsubscribed while disabled";
    EXPECT_EQ(value->OnVariableChange.ListenerCount(), 0u);
}

}  // namespace
}  // namespace game
