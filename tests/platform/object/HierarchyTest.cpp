/*
 * Exercises the object tree of a Scene: how transforms combine through parents, how components are
 * found up and down the tree, how objects are found by tag or name, and how handles behave once
 * their object is gone. CreateObject returns references to objects that belong to the scene, and
 * Destroy with FlushDestroyed ends them. Inactive objects are the recurring edge case, because
 * some searches skip them and others do not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/object/Scene.h"

namespace platform {
namespace {

// Compares with a tolerance, since rotations go through float arithmetic and rarely come out
// exact.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldValuesComposeScaleRotationAndTranslation) {
    Scene scene;
    GameObject& room = scene.CreateObject("room");
    GameObject& sofa = scene.CreateObject("sofa", &room);
    room.transform().SetLocalPosition({10, 5, 0});
    room.transform().SetLocalRotation(90);
    room.transform().SetLocalScale({2, 3, 1});
    sofa.transform().SetLocalPosition({1, 1, 0});
    // scale (2, 3), rotate 90 degrees: (2, 3) -> (-3, 2), then translate.
    ExpectNear(sofa.transform().Position(), {7, 7, 0});
    EXPECT_NEAR(sofa.transform().Rotation(), 90.0f, 1e-4f);
    ExpectNear(sofa.transform().LossyScale(), {2, 3, 1});
    ExpectNear(room.transform().InverseTransformPoint({7, 7, 0}), {1, 1, 0});

    // Moving the parent moves the cached child position too.
    room.transform().Translate({0, -1, 0});
    // The position was read before the move, so a child that kept its cached value would still
    // report (7, 7, 0).
    ExpectNear(sofa.transform().Position(), {7, 6, 0});
    // Sets a world position, so the local one must be solved back through the parent, now at (10,
    // 4): (-10, -4) turned back by 90 degrees is (-4, 10), and divided by the scale (2, 3) it is
    // about (-2, 3.33).
    sofa.transform().SetPosition({0, 0, 0});
    ExpectNear(sofa.transform().Position(), {0, 0, 0});
}

TEST(Transform, ReparentingKeepsWorldOrLocalValuesOnRequest) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    GameObject& c = scene.CreateObject("c");
    a.transform().SetLocalPosition({5, 0, 0});
    c.transform().SetLocalPosition({1, 2, 0});
    // With true the world position stays, so the local one becomes (1, 2) - (5, 0) = (-4, 2). With
    // false, below, the local values stay and the world position may change.
    EXPECT_TRUE(c.transform().SetParent(&a.transform(), true));
    ExpectNear(c.transform().Position(), {1, 2, 0});
    ExpectNear(c.transform().LocalPosition(), {-4, 2, 0});
    EXPECT_TRUE(c.transform().SetParent(&b.transform(), false));
    ExpectNear(c.transform().LocalPosition(), {-4, 2, 0});
    EXPECT_EQ(c.Parent(), &b);
    EXPECT_EQ(a.transform().ChildCount(), 0u);
    // No cycles.
    EXPECT_FALSE(b.transform().SetParent(&c.transform()));
    EXPECT_FALSE(b.transform().SetParent(&b.transform()));
    // The refused calls leave the parent as it was.
    EXPECT_EQ(b.Parent(), nullptr);
}

// The id tells the test which object a found component sits on.
struct Marker : Component {
    int id = 0;
    explicit Marker(int i) : id(i) {}
};
// A derived type: a search for Marker must find it too, while a search for OtherMarker must pass
// over plain Markers.
struct OtherMarker : Marker {
    using Marker::Marker;
};

TEST(ComponentLookup, ParentsAndChildrenWithAndWithoutInactive) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root);
    GameObject& a1 = scene.CreateObject("a1", &a);
    GameObject& b = scene.CreateObject("b", &root);
    root.AddComponent<Marker>(0);
    a1.AddComponent<OtherMarker>(11);
    b.AddComponent<Marker>(2);
    // Turns off a1 as well, through its parent, though nothing is set on a1 itself.
    a.SetActive(false);

    EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<OtherMarker>(true)->id, 11);
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->id, 0) << "inactive a1 and a are skipped";
    EXPECT_EQ(a1.GetComponentInParent<Marker>(true)->id, 11) << "self first";
    // Both b and root hold only the base type, which does not count as an OtherMarker.
    EXPECT_EQ(b.GetComponentInParent<OtherMarker>(), nullptr);

    std::vector<Marker*> all;
    root.GetComponentsInChildren(all, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->id, 0);
    EXPECT_EQ(all[1]->id, 11) << "depth first, in sibling order";
    EXPECT_EQ(all[2]->id, 2);
    all.clear();
    root.GetComponentsInChildren(all);
    // Only root and b are left; the marker on a1 is hidden by its inactive parent.
    EXPECT_EQ(all.size(), 2u);
}

TEST(SceneLookup, TagsFindOnlyActiveObjects) {
    Scene scene;
    GameObject& gc = scene.CreateObject("controller");
    gc.SetTag("GameController");
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetTag("Enemy");
    hidden.SetActive(false);
    scene.CreateObject("dog").SetTag("Enemy");
    EXPECT_EQ(scene.FindWithTag("GameController"), &gc);
    EXPECT_EQ(scene.FindWithTag("Player"), nullptr);
    std::vector<GameObject*> enemies;
    scene.FindAllWithTag("Enemy", enemies);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->Name(), "dog");
    // Unlike the tag searches, the search by name also returns inactive objects.
    EXPECT_EQ(scene.FindByName("hidden"), &hidden);
}

TEST(Handles, StaleHandleStaysNullWhenTheSlotIsReused) {
    Scene scene;
    GameObject& first = scene.CreateObject("first");
    Handle<GameObject> h(&first);
    // Taken while the first object is alive, so its destruction must lower the count by exactly
    // one.
    const auto before = Object::LiveCount();
    scene.Destroy(first);
    scene.FlushDestroyed();
    EXPECT_EQ(Object::LiveCount(), before - 1);
    GameObject& second = scene.CreateObject("second");  // likely takes the freed slot
    // Must hold even if the second object occupies the same slot: the old handle may not start to
    // refer to the newcomer.
    EXPECT_FALSE(h);
    EXPECT_EQ(Handle<GameObject>(&second)->Name(), "second");
    Handle<GameObject> empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty);
}

}  // namespace
}  // namespace platform
