/*
 * Takes one ComponentLookup through a chain of scene changes and checks its answer after each. The
 * lookup remembers hits and misses alike, so every step would expose an outdated one. Removals are
 * Destroy followed by FlushDestroyed, and the lookup is asked only after both.
 */
#include <gtest/gtest.h>

#include "platform/object/ComponentLookup.h"
#include "platform/object/Scene.h"

namespace platform {
namespace {

class Wheel : public Component {};
// Gives the bike a component of another type, so the first miss is not merely an object without
// components.
class Bell : public Component {};

// The kept answer must follow the object: components added and removed, another object
// asked about, the object destroyed and its slot reused.
TEST(ComponentLookup, TheKeptAnswerFollowsTheObjectsComponents) {
    Scene scene;
    ComponentLookup<Wheel> wheel;
    EXPECT_EQ(wheel.On(nullptr), nullptr);

    GameObject& bike = scene.CreateObject("bike");
    bike.AddComponent<Bell>();
    EXPECT_EQ(wheel.On(&bike), nullptr);
    EXPECT_EQ(wheel.On(&bike), nullptr) << "the miss is kept too";
    Wheel& front = bike.AddComponent<Wheel>();
    EXPECT_EQ(wheel.On(&bike), &front) << "a component added is seen";
    // Stands by as the next answer once the front wheel is destroyed.
    Wheel& back = bike.AddComponent<Wheel>();
    EXPECT_EQ(wheel.On(&bike), &front) << "the first one, as GetComponent";

    scene.Destroy(front);
    scene.FlushDestroyed();
    EXPECT_EQ(wheel.On(&bike), &back) << "a component removed is forgotten";

    GameObject& cart = scene.CreateObject("cart");
    Wheel& cartWheel = cart.AddComponent<Wheel>();
    EXPECT_EQ(wheel.On(&cart), &cartWheel);
    // Going back to the bike must not return the cart's wheel.
    EXPECT_EQ(wheel.On(&bike), &back);

    scene.Destroy(bike);
    scene.FlushDestroyed();
    GameObject& again = scene.CreateObject("again");
    EXPECT_EQ(wheel.On(&again), nullptr) << "a new object in the old one's place is asked anew";
}

}  // namespace
}  // namespace platform
