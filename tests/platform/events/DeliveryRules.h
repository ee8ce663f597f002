#pragma once
// The delivery rules MessageBus and Event share, written once as a typed test suite. Each
// mechanism's test file supplies a small dispatcher adapter and instantiates the suite:
//
//   struct Dispatcher {
//       EventConnection Add(std::function<void(int)>);  // subscribe / connect
//       void Fire(int);                                 // publish / raise
//       std::size_t Count() const;                      // active receivers
//   };
//
// Every scenario records "name:value" per call and compares the whole recording.

#include "platform/bus/SubscriptionSet.h"
#include "platform/events/EventConnection.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform::test {

template <class Dispatcher>
class DeliveryRules : public ::testing::Test {
public:  // the case tables below reach in from lambdas
    using Calls = std::vector<std::string>;

    // Adds a receiver named `name` that records its calls, then runs `then` with the value.
    void Listen(const std::string& name, std::function<void(int)> then = {}) {
        handles[name] = owner->Add([this, name, then = std::move(then)](int value) {
            calls.push_back(name + ":" + std::to_string(value));
            if (then)
                then(value);
        });
    }

    // The recording so far, cleared.
    Calls Take() { return std::exchange(calls, {}); }

    void Fresh() {
        handles.clear();
        owner = std::make_unique<Dispatcher>();
        calls.clear();
    }

    std::unique_ptr<Dispatcher> owner = std::make_unique<Dispatcher>();
    std::map<std::string, EventConnection> handles;
    Calls calls;
};

TYPED_TEST_SUITE_P(DeliveryRules);

TYPED_TEST_P(DeliveryRules, CallsEveryReceiverInOrderAlsoAfterReleases) {
    this->Listen("a");
    this->Listen("b");
    this->Listen("c");
    this->owner->Fire(1);
    EXPECT_EQ(this->Take(), (std::vector<std::string>{"a:1", "b:1", "c:1"}));

    this->handles["b"].Release();
    this->Listen("d");
    this->Listen("b");  // subscribing again puts it last
    this->owner->Fire(2);
    EXPECT_EQ(this->Take(), (std::vector<std::string>{"a:2", "c:2", "d:2", "b:2"}));
    EXPECT_EQ(this->owner->Count(), 4u);
}

TYPED_TEST_P(DeliveryRules, NestedFireCompletesBeforeOuterContinues) {
    this->Listen("a", [this](int v) {
        if (v == 1)
            this->owner->Fire(2);
    });
    this->Listen("b", [this](int v) {
        if (v == 2)
            this->owner->Fire(3);
    });
    this->Listen("c");
    this->owner->Fire(1);
    // Each receiver records before it fires.
    EXPECT_EQ(this->Take(), (std::vector<std::string>{"a:1", "a:2", "b:2", "a:3", "b:3", "c:3",
                                                      "c:2", "b:1", "c:1"}));
}

TYPED_TEST_P(DeliveryRules, AddedDuringDeliveryWaitsForLaterMessages) {
    // "late" joins during 1 and then 2 is fired: 2 is later than its joining, 1 is not.
    // "later" joins during 2, while 1 and 2 are both still in flight: it gets neither.
    this->Listen("a", [this](int v) {
        if (v != 1)
            return;
        this->Listen("late");
        this->owner->Fire(2);
    });
    this->Listen("b", [this](int v) {
        if (v == 2)
            this->Listen("later");
    });
    this->owner->Fire(1);
    EXPECT_EQ(this->Take(), (std::vector<std::string>{"a:1", "a:2", "b:2", "late:2", "b:1"}));

    this->owner->Fire(3);
    EXPECT_EQ(this->Take(), (std::vector<std::string>{"a:3", "b:3", "late:3", "later:3"}));
}

TYPED_TEST_P(DeliveryRules, ReleasedDuringDeliveryGetsNoFurtherCall) {
    using Fixture = DeliveryRules<TypeParam>;
    struct Case {
        const char* name;
        // Adds the receivers a, b and c, with the releasing done by one of them.
        std::function<void(Fixture&)> setUp;
        std::vector<std::string> first;   // Fire(1)
        std::vector<std::string> second;  // Fire(5)
    };
    const std::vector<Case> cases = {
        {"itself",
         [](Fixture& f) {
             f.Listen("a", [&f](int) { f.handles["a"].Release(); });
             f.Listen("b");
             f.Listen("c");
         },
         {"a:1", "b:1", "c:1"},
         {"b:5", "c:5"}},
        {"one not reached yet",
         [](Fixture& f) {
             f.Listen("a", [&f](int) { f.handles["c"].Release(); });
             f.Listen("b");
             f.Listen("c");
         },
         {"a:1", "b:1"},
         {"a:5", "b:5"}},
        {"one already called",
         [](Fixture& f) {
             f.Listen("a");
             f.Listen("b");
             f.Listen("c", [&f](int) { f.handles["a"].Release(); });
         },
         {"a:1", "b:1", "c:1"},
         {"b:5", "c:5"}},
        {"from a nested fire: skipped in the nested and the outer delivery",
         [](Fixture& f) {
             f.Listen("a", [&f](int v) {
                 if (v == 1)
                     f.owner->Fire(2);
             });
             f.Listen("b", [&f](int v) {
                 if (v == 2)
                     f.handles["c"].Release();
             });
             f.Listen("c");
         },
         {"a:1", "a:2", "b:2", "b:1"},
         {"a:5", "b:5"}},
        {"itself inside a nested fire, before the outer reaches it",
         [](Fixture& f) {
             f.Listen("a", [&f](int v) {
                 if (v == 1)
                     f.owner->Fire(2);
             });
             f.Listen("b", [&f](int v) {
                 if (v == 2)
                     f.handles["b"].Release();
             });
             f.Listen("c");
         },
         {"a:1", "a:2", "b:2", "c:2", "c:1"},
         {"a:5", "c:5"}},
        {"everyone, by the first",
         [](Fixture& f) {
             f.Listen("a", [&f](int) {
                 for (auto& [name, handle] : f.handles)
                     handle.Release();
             });
             f.Listen("b");
             f.Listen("c");
         },
         {"a:1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->Fresh();
        c.setUp(*this);
        this->owner->Fire(1);
        EXPECT_EQ(this->Take(), c.first);
        this->owner->Fire(5);
        EXPECT_EQ(this->Take(), c.second);
        EXPECT_EQ(this->owner->Count(), c.second.size());
    }
}

TYPED_TEST_P(DeliveryRules, ThrowingReceiverIsLoggedAndTheRestStillRun) {
    LogCapture log;
    this->Listen("a", [](int v) {
        if (v == 1)
            throw std::runtime_error("broke on purpose");
    });
    this->Listen("b", [this](int v) {
        if (v == 1)
            this->owner->Fire(2);
        if (v == 2)
            throw 42;  // not a std::exception
    });
    this->Listen("c");
    EXPECT_NO_THROW(this->owner->Fire(1));
    EXPECT_EQ(this->Take(), (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2", "c:2", "c:1"}));
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("broke on purpose"), std::string::npos);
    EXPECT_NE(errors[1].find("unknown exception"), std::string::npos);
    EXPECT_EQ(this->owner->Count(), 3u);  // throwing does not unsubscribe
}

TYPED_TEST_P(DeliveryRules, HandleOutlivingItsOwnerIsHarmless) {
    this->Listen("a");
    EventConnection moved = std::move(this->handles["a"]);
    EXPECT_TRUE(moved.IsActive());
    this->owner.reset();
    EXPECT_FALSE(moved.IsActive());
    moved.Release();
    moved.Release();
    EXPECT_FALSE(moved.IsActive());
    // The fixture's map still holds the moved-from handle; it dies after the owner.
}

TYPED_TEST_P(DeliveryRules, OwnerDestroyedByItsOwnReceiverSkipsTheRest) {
    this->Listen("a", [this](int) { this->owner.reset(); });
    this->Listen("b");
    this->owner->Fire(1);
    EXPECT_EQ(this->Take(), std::vector<std::string>{"a:1"});
    EXPECT_EQ(this->owner, nullptr);
    EXPECT_FALSE(this->handles["b"].IsActive());
}

TYPED_TEST_P(DeliveryRules, ReleasedReceiverIsFreedOnceNoDeliveryNeedsIt) {
    auto payload = std::make_shared<std::string>("captured");
    std::weak_ptr<std::string> watch = payload;
    std::string seenAfterRelease;
    // Releases itself, then still uses its own captures: they must live until it returns.
    this->handles["self"] = this->owner->Add([this, payload, &seenAfterRelease](int) {
        this->handles["self"].Release();
        seenAfterRelease = *payload;
    });
    payload.reset();
    this->owner->Fire(1);
    EXPECT_EQ(seenAfterRelease, "captured");
    EXPECT_TRUE(watch.expired());

    auto other = std::make_shared<int>(7);
    std::weak_ptr<int> watchOther = other;
    this->handles["idle"] = this->owner->Add([other](int) {});
    other.reset();
    this->handles["idle"].Release();  // outside a delivery: freed at once
    EXPECT_TRUE(watchOther.expired());
}

TYPED_TEST_P(DeliveryRules, FreeingAReceiverMayReleaseOthers) {
    // The receiver "keeper" owns the handles of "x" and "y" (think: it captures the last
    // reference to a component and its SubscriptionSet). Freeing it releases them in turn.
    struct Case {
        const char* name;
        bool releaseInsideDelivery;
        std::vector<std::string> first;
    };
    const std::vector<Case> cases = {
        {"released outside a delivery", false, {"w:1"}},
        // Freed only after the walk, so x and y still get the message in flight.
        {"released inside a delivery", true, {"w:1", "x:1", "y:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->Fresh();
        this->Listen("w", [this, &c](int v) {
            if (c.releaseInsideDelivery && v == 1)
                this->handles["keeper"].Release();
        });
        auto set = std::make_shared<SubscriptionSet>();
        this->handles["keeper"] = this->owner->Add([set](int) {});
        this->Listen("x");
        this->Listen("y");
        set->Add(std::move(this->handles["x"]));
        set->Add(std::move(this->handles["y"]));
        set.reset();
        if (!c.releaseInsideDelivery)
            this->handles["keeper"].Release();

        this->owner->Fire(1);
        EXPECT_EQ(this->Take(), c.first);
        this->owner->Fire(2);
        EXPECT_EQ(this->Take(), std::vector<std::string>{"w:2"});
        EXPECT_EQ(this->owner->Count(), 1u);
    }
}

REGISTER_TYPED_TEST_SUITE_P(
    DeliveryRules, CallsEveryReceiverInOrderAlsoAfterReleases,
    NestedFireCompletesBeforeOuterContinues, AddedDuringDeliveryWaitsForLaterMessages,
    ReleasedDuringDeliveryGetsNoFurtherCall, ThrowingReceiverIsLoggedAndTheRestStillRun,
    HandleOutlivingItsOwnerIsHarmless, OwnerDestroyedByItsOwnReceiverSkipsTheRest,
    ReleasedReceiverIsFreedOnceNoDeliveryNeedsIt, FreeingAReceiverMayReleaseOthers);

}  // namespace platform::test
