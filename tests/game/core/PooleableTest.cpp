#include <gtest/gtest.h>

#include "core/EventRedirector.h"
#include "core/Pooleable.h"
#include "platform/app/FrameDriver.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace game {
namespace {

using platform::GameObject;
using platform::SpriteRenderer;
using platform::Vec2;
using platform::Vec3;

// A camera at the origin showing y from -5 to 5 (540 x 960 screen, size 5).
class PooleableTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Time::Reset();
        screen.SetScreen({540, 960});
        platform::Input::Install(&screen);
        GameObject& cameraObject = scene.CreateObject("camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<platform::Camera>().SetOrthographicSize(5.0f);
        platform::ObjectPool::SetCurrent(&pool);
        // A room: a root without a picture, a floor picture, and a pooled sofa spawned inside.
        pool.RegisterTemplate("room", [](GameObject& root) {
            root.AddComponent<Pooleable>();
            GameObject& floor = root.scene().CreateObject("floor", &root);
            auto& sr = floor.AddComponent<SpriteRenderer>();
            sr.SetSize({4, 2});
            sr.SetSortingOrder(-10);
        });
        pool.RegisterTemplate("sofa", [](GameObject& root) {
            root.AddComponent<Pooleable>();
            root.AddComponent<SpriteRenderer>().SetSize({1, 0.5f});
        });
    }
    void TearDown() override {
        platform::ObjectPool::SetCurrent(nullptr);
        platform::Input::Install(nullptr);
    }

    GameObject* Room(float y) {
        GameObject* room = pool.Spawn("room", {0, y, 0});
        pool.Spawn("sofa", {0, y + 0.5f, 0}, 0.0f, room);  // in the upper half of the floor
        return room;
    }

    platform::ScriptedInput screen;
    platform::Scene scene;
    platform::ObjectPool pool{scene};
    platform::FixedStepClock clock;
    platform::FrameDriver driver{scene, clock};
};

TEST_F(PooleableTest, OnlyObjectsEntirelyBelowTheViewGoBackWithTheirPooledParts) {
    struct Case {
        float y;
        bool recycled;
    };
    // The floor is 2 high: at y = -6 it reaches up to -5, the bottom edge (touching stays).
    for (const Case& c : {Case{-7.5f, true}, Case{-6.5f, true}, Case{-5.5f, false}, Case{0, false},
                          Case{20, false}}) {
        GameObject* room = Room(c.y);
        driver.RunFrame();
        EXPECT_EQ(!room->ActiveInHierarchy(), c.recycled) << "room at y " << c.y;
        EXPECT_EQ(pool.IdleCount("sofa"), c.recycled ? 1u : 0u) << "room at y " << c.y;
        if (room->ActiveInHierarchy())
            pool.Despawn(*room);  // takes its sofa along
        EXPECT_EQ(pool.LiveCount(), 0u);
    }
}

// The pictures are looked up once, so what lands on the object after its spawn (and what
// is taken off it, or hidden) must still decide whether it stays.
TEST_F(PooleableTest, PicturesAddedRemovedOrHiddenAfterTheSpawnCount) {
    GameObject* room = Room(-8.0f);  // its floor lies wholly below the view
    GameObject& lamp = scene.CreateObject("lamp", room);
    lamp.AddComponent<SpriteRenderer>().SetSize({1, 8});  // reaches up to -4, into the view
    driver.RunFrame();
    ASSERT_TRUE(room->ActiveInHierarchy()) << "a picture added after the spawn keeps it";
    lamp.SetActive(false);
    driver.RunFrame();
    ASSERT_FALSE(room->ActiveInHierarchy()) << "a hidden picture does not";

    room = Room(-8.0f);
    GameObject& tall = scene.CreateObject("tall", room);
    auto& picture = tall.AddComponent<SpriteRenderer>();
    picture.SetSize({1, 8});
    driver.RunFrames(3);
    ASSERT_TRUE(room->ActiveInHierarchy());
    scene.Destroy(picture);  // gone at the end of the frame; the check must not read it
    driver.RunFrames(2);
    EXPECT_FALSE(room->ActiveInHierarchy());
    EXPECT_EQ(pool.LiveCount(), 0u);
}

TEST_F(PooleableTest, DespawnRestoresEveryPicturesTemplateOrderSoReuseDoesNotAccumulate) {
    for (int run = 0; run < 3; ++run) {
        GameObject* room = pool.Spawn("room", {0, 0, 0});
        ASSERT_NE(room, nullptr);
        auto* floor = room->GetComponentInChildren<SpriteRenderer>();
        EXPECT_EQ(floor->SortingOrder(), -10) << "run " << run;
        floor->SetSortingOrder(floor->SortingOrder() + 1000);  // a room's depth offset
        pool.Despawn(*room);
    }
}

TEST_F(PooleableTest, EventRedirectorGivesBackTheParentOrItselfWhenAlone) {
    platform::LogCapture log;
    pool.RegisterTemplate("explosion", [](GameObject& root) {
        GameObject& flash = root.scene().CreateObject("flash", &root);
        flash.AddComponent<EventRedirector>();
    });
    pool.RegisterTemplate("lonely", [](GameObject& root) { root.AddComponent<EventRedirector>(); });

    GameObject* boom = pool.Spawn("explosion");
    boom->GetComponentInChildren<EventRedirector>()->AnimationEnded();
    EXPECT_EQ(pool.IdleCount("explosion"), 1u);

    GameObject* lonely = pool.Spawn("lonely");
    lonely->GetComponent<EventRedirector>()->AnimationEnded();
    EXPECT_EQ(pool.IdleCount("lonely"), 1u);
    EXPECT_EQ(log.CountContaining("has no parent"), 1u);
}

TEST(BoundsIntersect2D, TouchingCountsAndEitherAxisApartDoesNot) {
    const platform::Bounds a({0, 0, 0}, {2, 2, 0});
    EXPECT_TRUE(Pooleable::BoundsIntersect2D(a, platform::Bounds({2, 0, 0}, {2, 2, 0})));
    EXPECT_FALSE(Pooleable::BoundsIntersect2D(a, platform::Bounds({2.01f, 0, 0}, {2, 2, 0})));
    EXPECT_FALSE(Pooleable::BoundsIntersect2D(a, platform::Bounds({0, -3, 0}, {2, 2, 0})));
    EXPECT_TRUE(
        Pooleable::BoundsIntersect2D(a, platform::Bounds({0.5f, 0.5f, 0}, {0.1f, 0.1f, 0})));
}

}  // namespace
}  // namespace game
