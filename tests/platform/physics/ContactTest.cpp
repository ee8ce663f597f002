/*
 * Checks which overlaps the physics world reports as new contacts, when it reports them again, and
 * how dispatching copes with handlers that change the world. Most tests place circles of radius 1,
 * so two overlap when their centres are at most 2 apart, and give each a small user number by
 * which the expected pairs are written. Step asks for one round of contacts, and each round
 * depends on the overlaps remembered from earlier ones. The last test compares the world with an
 * exhaustive pair check over 400 random frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

using UserPair = std::pair<std::uint64_t, std::uint64_t>;
using UserPairs = std::vector<UserPair>;

ShapePose At(float x, float y) {
    return {{x, y}, 0.0f, {1.0f, 1.0f}};
}

class Contacts : public ::testing::Test {
protected:
    // The user number comes back in the events and is what the tests compare. Unless told
    // otherwise the collider is a trigger, so a mover and a static one from this helper are enough
    // for a contact.
    ColliderId Add(ContactRole role, Vec2 at, std::uint64_t user, bool trigger = true,
                   float radius = 1.0f) {
        const ColliderId id =
            world.Add(ColliderShape::Circle(radius, {}, trigger), At(at.x, at.y), role, user);
        EXPECT_FALSE(id.IsNull());
        return id;
    }
    ColliderId Mover(Vec2 at, std::uint64_t user, bool trigger = true) {
        return Add(ContactRole::Moving, at, user, trigger);
    }
    ColliderId Static(Vec2 at, std::uint64_t user, bool trigger = true) {
        return Add(ContactRole::Static, at, user, trigger);
    }
    void MoveTo(ColliderId id, Vec2 at) { ASSERT_TRUE(world.Update(id, At(at.x, at.y))); }

    // One frame's FindContacts, as (userDataA, userDataB) pairs.
    UserPairs Step() {
        // The same vector is passed in each round. FindContacts replaces its contents, which is
        // why a round without news gives an empty list and not the previous events.
        world.FindContacts(events);
        UserPairs pairs;
        for (const ContactEvent& e : events)
            pairs.emplace_back(e.userDataA, e.userDataB);
        return pairs;
    }

    PhysicsWorld world;
    std::vector<ContactEvent> events;
};

TEST_F(Contacts, BeginIsReportedOncePerOverlapAndAgainAfterSeparation) {
    const ColliderId cat = Mover({0, 0}, 1);
    const ColliderId fish = Static({1.5f, 0}, 2);
    EXPECT_EQ(Step(), (UserPairs{{1, 2}}));
    EXPECT_EQ(Step(), UserPairs{});
    MoveTo(fish, {1.9f, 0});  // still overlapping: the same contact
    EXPECT_EQ(Step(), UserPairs{});
    MoveTo(fish, {5, 0});
    EXPECT_EQ(Step(), UserPairs{});
    // The centres are now 1 apart. The contact begins again whichever side moved, and the mover is
    // still named first.
    MoveTo(cat, {4, 0});  // the mover walks into it this time
    EXPECT_EQ(Step(), (UserPairs{{1, 2}}));
}

TEST_F(Contacts, EventNamesTheMovingColliderFirst) {
    // The static collider is added first, so neither the order of adding nor the user numbers can
    // explain why the mover comes first in the event.
    const ColliderId sofa = Static({0, 0}, 10);
    const ColliderId cat = Mover({0.5f, 0}, 20);
    ASSERT_EQ(Step().size(), 1u);
    EXPECT_EQ(events[0].a, cat);
    EXPECT_EQ(events[0].b, sofa);
    EXPECT_EQ(events[0].userDataA, 20u);
    EXPECT_EQ(events[0].userDataB, 10u);
}

TEST(ContactRules, OnlyPairsWithAMoverAndATriggerAreReported) {
    const struct {
        const char* name;
        ContactRole roleA;
        bool triggerA;
        ContactRole roleB;
        bool triggerB;
        std::size_t events;
    } cases[] = {
        {"static triggers", ContactRole::Static, true, ContactRole::Static, true, 0},
        {"mover and static, no trigger", ContactRole::Moving, false, ContactRole::Static, false, 0},
        {"trigger mover, solid static", ContactRole::Moving, true, ContactRole::Static, false, 1},
        {"solid mover, trigger static", ContactRole::Moving, false, ContactRole::Static, true, 1},
        {"movers, no trigger", ContactRole::Moving, false, ContactRole::Moving, false, 0},
        {"movers, one trigger: once", ContactRole::Moving, true, ContactRole::Moving, false, 1},
        {"movers, both triggers: once", ContactRole::Moving, true, ContactRole::Moving, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        // The circle reaches to x = 1 and the box starts at x = 0.5, so the shapes overlap in each
        // case and the result depends on roles and trigger flags alone. Two movers could each find
        // the other, but the pair must count once.
        world.Add(ColliderShape::Circle(1, {}, c.triggerA), At(0, 0), c.roleA, 1);
        world.Add(ColliderShape::Box({1, 1}, {}, 0, c.triggerB), At(1, 0), c.roleB, 2);
        std::vector<ContactEvent> events;
        world.FindContacts(events);
        EXPECT_EQ(events.size(), c.events);
    }
}

TEST_F(Contacts, BecomingATriggerWhileOverlappingBegins) {
    Mover({0, 0}, 1, false);
    const ColliderId door = Static({1, 0}, 2, false);
    EXPECT_EQ(Step(), UserPairs{});
    ASSERT_TRUE(world.Update(door, ColliderShape::Circle(1, {}, true), At(1, 0)));
    // While both were solid the overlap was not a contact, so it begins when the flag changes,
    // even though nothing moved.
    EXPECT_EQ(Step(), (UserPairs{{1, 2}}));
    ASSERT_TRUE(world.Update(door, ColliderShape::Box({2, 2}, {}, 0, true), At(1, 0)));
    EXPECT_EQ(Step(), UserPairs{});  // new shape, same overlap
}

TEST_F(Contacts, AddedCollidersTakePartInTheNextCall) {
    Mover({0, 0}, 1);
    EXPECT_EQ(Step(), UserPairs{});
    Static({1, 0}, 2);
    EXPECT_EQ(Step(), (UserPairs{{1, 2}}));
    Mover({2, 0}, 3);
    // The new mover's centre is exactly 2 from the first one: touching already counts as
    // overlapping. It also begins with the static collider, and there the mover 3 is named before
    // 2.
    EXPECT_EQ(Step(), (UserPairs{{1, 3}, {3, 2}}));
}

TEST_F(Contacts, DisablingStopsAtOnceAndEnablingWhileOverlappingBeginsAgain) {
    const ColliderId cat = Mover({0, 0}, 1);
    const ColliderId pickup = Static({5, 0}, 2);
    EXPECT_EQ(Step(), UserPairs{});

    // Moved into the cat and disabled in the same frame: nothing.
    MoveTo(pickup, {1, 0});
    ASSERT_TRUE(world.SetEnabled(pickup, false));
    EXPECT_FALSE(world.IsEnabled(pickup));
    EXPECT_TRUE(world.IsAlive(pickup));
    EXPECT_EQ(Step(), UserPairs{});

    ASSERT_TRUE(world.SetEnabled(pickup, true));
    EXPECT_EQ(Step(), (UserPairs{{1, 2}}));

    // Off and on again between two calls still ends the overlap.
    ASSERT_TRUE(world.SetEnabled(pickup, false));
    ASSERT_TRUE(world.SetEnabled(pickup, true));
    EXPECT_EQ(Step(), (UserPairs{{1, 2}}));

    // Setting the state it already has is not a toggle.
    ASSERT_TRUE(world.SetEnabled(pickup, true));
    EXPECT_EQ(Step(), UserPairs{});

    // The same for the mover.
    ASSERT_TRUE(world.SetEnabled(cat, false));
    EXPECT_EQ(Step(), UserPairs{});
    ASSERT_TRUE(world.SetEnabled(cat, true));
    EXPECT_EQ(Step(), (UserPairs{{1, 2}}));
}

TEST_F(Contacts, DisabledCollidersKeepTheirUpdatesForLater) {
    Mover({0, 0}, 1);
    const ColliderId dog = Static({5, 0}, 2);
    ASSERT_TRUE(world.SetEnabled(dog, false));
    // The update is accepted while the collider is off, and enabling then uses the stored
    // position. Had it been dropped, the dog would still be at x = 5, out of reach.
    MoveTo(dog, {1, 0});
    EXPECT_EQ(Step(), UserPairs{});
    ASSERT_TRUE(world.SetEnabled(dog, true));
    EXPECT_EQ(Step(), (UserPairs{{1, 2}}));
}

TEST_F(Contacts, ANewColliderInARemovedOnesSlotIsANewContact) {
    Mover({0, 0}, 1);
    const ColliderId first = Static({1, 0}, 2);
    EXPECT_EQ(Step(), (UserPairs{{1, 2}}));
    // No round runs between the removal and the new collider. Overlaps remembered by slot index
    // alone would look unchanged, and the new contact would go unreported.
    ASSERT_TRUE(world.Remove(first));
    const ColliderId second = Static({1, 0}, 3);
    ASSERT_EQ(second.index, first.index);    // the slot is reused...
    EXPECT_EQ(Step(), (UserPairs{{1, 3}}));  // ...but the overlap is not inherited
    EXPECT_EQ(events[0].b, second);
}

TEST_F(Contacts, RemovedMoverReportsNothingMore) {
    const ColliderId cat = Mover({0, 0}, 1);
    Static({1, 0}, 2);
    // Removed before the first round, so the overlap that existed when both were added is not
    // reported afterwards.
    ASSERT_TRUE(world.Remove(cat));
    EXPECT_EQ(Step(), UserPairs{});
}

TEST_F(Contacts, DispatchSkipsEventsOfCollidersRemovedOrDisabledByEarlierHandlers) {
    const ColliderId cat = Mover({0, 0}, 1);
    Static({0.5f, 0}, 2);
    const ColliderId second = Static({-0.5f, 0}, 3);
    const ColliderId third = Static({0, 0.5f}, 4);
    Static({0, -0.5f}, 5);

    UserPairs seen;
    // All four static colliders overlap the cat, so four events are found before the first handler
    // runs. Handling 2 removes 3 and disables 4, and their waiting events must be checked again
    // and skipped. The last event, for 5, switches the cat itself off.
    world.DispatchContacts([&](const ContactEvent& e) {
        seen.emplace_back(e.userDataA, e.userDataB);
        if (e.userDataB == 2) {
            EXPECT_TRUE(world.Remove(second));
            EXPECT_TRUE(world.SetEnabled(third, false));
        }
        if (e.userDataB == 5)
            world.SetEnabled(cat, false);
    });
    EXPECT_EQ(seen, (UserPairs{{1, 2}, {1, 5}}));

    // The cat comes back on: 2 and 5 begin again, 3 is gone and 4 is off.
    world.SetEnabled(cat, true);
    seen.clear();
    world.DispatchContacts(
        [&](const ContactEvent& e) { seen.emplace_back(e.userDataA, e.userDataB); });
    EXPECT_EQ(seen, (UserPairs{{1, 2}, {1, 5}}));
}

TEST_F(Contacts, HandlersMayAddButNotFindContactsAgain) {
    Mover({0, 0}, 1);
    Static({1, 0}, 2);
    LogCapture capture;
    int calls = 0;
    world.DispatchContacts([&](const ContactEvent&) {
        ++calls;
        // Starts with a dummy event, so finding it empty shows that a refused call still clears
        // its output and leaves no stale events to read.
        std::vector<ContactEvent> nested{ContactEvent{}};
        world.FindContacts(nested);
        EXPECT_TRUE(nested.empty());
        world.DispatchContacts([&](const ContactEvent&) { ADD_FAILURE() << "nested dispatch"; });
        // Adding is allowed while events are dispatched, but the new collider waits for the next
        // round: the handler runs once although this one overlaps the mover too.
        Static({-1, 0}, 3);
    });
    EXPECT_EQ(calls, 1);
    // One error for the refused search and one for the refused dispatch.
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 2u);
    EXPECT_EQ(Step(), (UserPairs{{1, 3}}));  // the added collider and nothing repeated
}

TEST_F(Contacts, AThrowingHandlerLeavesTheWorldUnlocked) {
    Mover({0, 0}, 1);
    Static({1, 0}, 2);
    EXPECT_THROW(world.DispatchContacts([](const ContactEvent&) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    Static({-1, 0}, 3);
    LogCapture capture;
    // The search is accepted again after the exception. The pair whose handler threw counts as
    // reported and does not come back, so just the new collider appears.
    EXPECT_EQ(Step(), (UserPairs{{1, 3}}));
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 0u);
}

// The broad phase only matters if it never misses: scroll a room's worth of mixed colliders
// past the cat, with jumps, toggles and shape changes, and compare every frame's events with
// a brute-force check of every pair.
TEST(ContactBroadPhase, ScrollingWorldMatchesBruteForceEveryFrame) {
    // The test's own copy of what the world was told, from which the exhaustive check works.
    struct Body {
        ColliderId id;
        ColliderShape shape;
        ShapePose pose;
        ContactRole role;
        bool enabled = true;
    };
    // A fixed seed repeats the same run, so a failing frame number can be looked up again.
    std::mt19937 random(1234);
    const auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const auto chance = [&](float p) { return uniform(0, 1) < p; };
    const auto randomShape = [&] {
        return chance(0.5f) ? ColliderShape::Circle(uniform(0.1f, 1.0f), {uniform(-0.5f, 0.5f), 0},
                                                    chance(0.5f))
                            : ColliderShape::Box({uniform(0.0f, 2.0f), uniform(0.2f, 2.0f)}, {},
                                                 chance(0.3f) ? uniform(0, 0.3f) : 0, chance(0.5f));
    };

    PhysicsWorld world;
    std::vector<Body> bodies;
    for (int i = 0; i < 300; ++i) {
        Body b{{},
               randomShape(),
               {{uniform(-6, 6), uniform(-10, 50)}, uniform(0, 360), {1, 1}},
               ContactRole::Static};
        // A fifth of the bodies get uneven scales, with x down to -2, so mirrored and very thin
        // shapes occur as well.
        if (chance(0.2f))
            b.pose.scale = {uniform(-2, 2), uniform(0.5f, 1.5f)};
        bodies.push_back(b);
    }
    // Three circles of radius 0.6 with offsets 0.4 apart, which share one position and so overlap
    // one another throughout. The first is solid and the others are triggers, so the mover pairs
    // begin in the first frame and must stay silent afterwards.
    for (int i = 0; i < 3; ++i) {
        bodies.push_back({{},
                          ColliderShape::Circle(0.6f, {0, 0.4f * i}, i != 0),
                          {{0, 0}, 0, {1, 1}},
                          ContactRole::Moving});
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // The index serves as user data, so reported pairs can be compared directly with the index
        // pairs of the exhaustive check.
        bodies[i].id = world.Add(bodies[i].shape, bodies[i].pose, bodies[i].role, i);
    }

    std::set<UserPair> current;
    std::vector<ContactEvent> events;
    for (int frame = 0; frame < 400; ++frame) {
        const float scroll = uniform(0.0f, 0.15f);
        for (Body& b : bodies) {
            if (b.role == ContactRole::Moving) {
                b.pose.position = {2.5f * std::sin(frame * 0.05f), 0.5f * std::cos(frame * 0.07f)};
            } else {
                b.pose.position.y -= scroll;
                if (b.pose.position.y < -10)
                    b.pose.position.y += 60;  // the room is recycled
                if (chance(0.01f))
                    b.shape = randomShape();
                // A body flips at most once a frame, so each off period is seen by at least one
                // round. Off and on within one frame would end an overlap in the world without the
                // exhaustive check noticing.
                if (chance(0.01f)) {
                    b.enabled = !b.enabled;
                    ASSERT_TRUE(world.SetEnabled(b.id, b.enabled));
                }
            }
            ASSERT_TRUE(world.Update(b.id, b.shape, b.pose));
        }

        std::set<UserPair> expectedNow;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            for (std::size_t j = 0; j < bodies.size(); ++j) {
                const Body& a = bodies[i];
                const Body& o = bodies[j];
                if (i == j || a.role != ContactRole::Moving || !a.enabled || !o.enabled)
                    continue;
                // A pair of movers is met twice by the two loops; keeping the one with the lower
                // index first gives one entry. A mover and a static body are met once with the
                // mover as the first index, for example (300, 12).
                if (o.role == ContactRole::Moving && j < i)
                    continue;
                if (!a.shape.isTrigger && !o.shape.isTrigger)
                    continue;
                // Uses the world's own overlap test, so a mismatch points to pairs being missed or
                // repeated and not to the geometry.
                if (PhysicsWorld::Overlap(a.shape, a.pose, o.shape, o.pose)) {
                    expectedNow.insert({i, j});
                }
            }
        }
        UserPairs expectedBegins;
        // Going through a set yields the pairs in ascending order, so this list needs no sorting,
        // unlike the reported one below.
        for (const UserPair& p : expectedNow) {
            if (!current.contains(p))
                expectedBegins.push_back(p);
        }
        // Toggled bodies ended their overlaps, so the brute force forgets them too.
        std::erase_if(current, [&](const UserPair& p) { return !expectedNow.contains(p); });
        current.insert(expectedNow.begin(), expectedNow.end());

        world.FindContacts(events);
        UserPairs actual;
        for (const ContactEvent& e : events)
            actual.emplace_back(e.userDataA, e.userDataB);
        std::sort(actual.begin(), actual.end());
        // Compares lists and not sets, so a pair reported twice fails too. The assertion ends the
        // test at the first wrong frame, before a mismatch carries over into later ones.
        ASSERT_EQ(actual, expectedBegins) << "frame " << frame;
    }
}

}  // namespace
}  // namespace platform
