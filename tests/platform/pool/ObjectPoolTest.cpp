/*
 * Checks a pool that builds scene objects from named recipes, hands them out and takes them back
 * for reuse. The fixture's recipes put a recorder on the objects they build, and the recorder
 * writes each callback it gets into a shared journal. A test then acts on the pool, takes the
 * journal and compares the order of events, while a counter in the crate recipe tells a new build
 * from a reused copy. The scene destroys objects late, so tests flush it before they look for what
 * is gone. The last two tests let the pool or the scene go first.
 */
#include "platform/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Scene.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Writes "<object>.<callback>" for every callback it gets.
class Recorder : public Component {
public:
    // Keeps a reference, so the journal has to outlive the component.
    explicit Recorder(Journal& journal) : journal_(journal) {}
    int starts = 0;
    int hits = 0;  // game state that must survive reuse
    std::function<void()> onSpawn;
    std::function<void()> onDespawn;

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override {
        ++starts;
        Note("start");
    }
    void OnDisable() override { Note("disable"); }
    // Notes the event before running the hook, so whatever the hook sets off lands later in the
    // journal. OnDespawn does the same.
    void OnSpawn() override {
        Note("spawn");
        if (onSpawn)
            onSpawn();
    }
    void OnDespawn() override {
        Note("despawn");
        if (onDespawn)
            onDespawn();
    }

private:
    void Note(const char* what) { journal_.push_back(gameObject().Name() + "." + what); }
    Journal& journal_;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        // A crate with a lid: a root and one child, a recorder on each.
        pool.RegisterTemplate("Crate", [this](GameObject& root) {
            // Counts runs of the recipe. A spawn that leaves the number alone was served from an
            // idle copy.
            ++crateBuilds;
            root.AddComponent<Recorder>(journal);
            scene.CreateObject("Lid", &root).AddComponent<Recorder>(journal);
        });
        pool.RegisterTemplate("Pickup",
                              [this](GameObject& root) { root.AddComponent<Recorder>(journal); });
    }

    // Hands over the journal and leaves it empty, so the next check sees only what happened since.
    Journal Take() { return std::exchange(journal, {}); }

    // Declared before the scene: its teardown still writes to the journal.
    Journal journal;
    int crateBuilds = 0;
    LogCapture log;
    Scene scene;
    // Declared after the scene, so it is destroyed first, while the scene it refers to still
    // exists.
    ObjectPool pool{scene};
};

TEST_F(ObjectPoolTest, SpawnNoticeFollowsEnableAndDespawnNoticePrecedesDisable) {
    GameObject* crate = pool.Spawn("Crate");
    ASSERT_NE(crate, nullptr);
    // The spawn notices wait until the whole copy is enabled, then go from the root down, so a
    // root hearing of its spawn can count on its lid being enabled.
    EXPECT_EQ(Take(), (Journal{"Crate.create", "Crate.enable", "Lid.create", "Lid.enable",
                               "Crate.spawn", "Lid.spawn"}));
    EXPECT_TRUE(crate->ActiveInHierarchy());
    EXPECT_EQ(pool.LiveCount("Crate"), 1u);

    pool.Despawn(*crate);
    // All parts hear of the despawn while the copy is still on; switching off comes after.
    EXPECT_EQ(Take(), (Journal{"Crate.despawn", "Lid.despawn", "Crate.disable", "Lid.disable"}));
    EXPECT_FALSE(crate->ActiveSelf());
    EXPECT_FALSE(crate->ActiveInHierarchy());
    EXPECT_EQ(pool.LiveCount("Crate"), 0u);
    EXPECT_EQ(pool.IdleCount("Crate"), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(ObjectPoolTest, ReusedCopyKeepsItsStateAndStartsOnce) {
    GameObject* first = pool.Spawn("Crate");
    ASSERT_NE(first, nullptr);
    scene.RunStartPhase();
    first->GetComponent<Recorder>()->hits = 7;
    pool.Despawn(*first);
    Take();

    GameObject* second = pool.Spawn("Crate", {1, 2});
    EXPECT_EQ(second, first);
    EXPECT_EQ(crateBuilds, 1);
    // No create entries: a reused copy is just enabled again and told of the spawn.
    EXPECT_EQ(Take(), (Journal{"Crate.enable", "Lid.enable", "Crate.spawn", "Lid.spawn"}));
    scene.RunStartPhase();
    // The pool does not reset game state, so a component that needs a fresh value must set it
    // again, for example in OnSpawn.
    EXPECT_EQ(second->GetComponent<Recorder>()->hits, 7);
    EXPECT_EQ(second->GetComponent<Recorder>()->starts, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ObjectPoolTest, MostRecentlyDespawnedCopyIsReusedFirst) {
    GameObject* a = pool.Spawn("Crate");
    GameObject* b = pool.Spawn("Crate");
    GameObject* c = pool.Spawn("Crate");
    pool.Despawn(*a);
    pool.Despawn(*c);
    EXPECT_EQ(pool.LiveCount("Crate"), 1u);
    // Idle copies come back last in, first out: a went in before c, so c comes out first. After a
    // no copy is idle, b is still live, and the next spawn has to build a fourth.
    EXPECT_EQ(pool.Spawn("Crate"), c);
    EXPECT_EQ(pool.Spawn("Crate"), a);
    GameObject* fresh = pool.Spawn("Crate");
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
    EXPECT_NE(fresh, c);
    EXPECT_EQ(crateBuilds, 4);
}

TEST_F(ObjectPoolTest, SpawnPlacesAtWorldPoseUnderTheParentAndDespawnLeavesIt) {
    struct Case {
        const char* label;
        bool withParent;
        Vec3 parentPosition;
        float parentRotation;
        Vec3 parentScale;
    };
    const Case cases[] = {
        {"scene root", false, {}, 0.0f, Vec3::One()},
        {"plain parent", true, {10, 0}, 0.0f, Vec3::One()},
        {"rotated, scaled parent", true, {-5, 8}, 90.0f, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* parent = nullptr;
        if (c.withParent) {
            parent = &scene.CreateObject("Room");
            parent->transform().SetPosition(c.parentPosition);
            parent->transform().SetRotation(c.parentRotation);
            parent->transform().SetLocalScale(c.parentScale);
        }
        // The pose is in world space whatever the parent does. Under the parent at {-5, 8}, turned
        // 90 degrees and scaled by 2, the crate must end up at local {-2, -4} with a local turn of
        // -60 degrees to stand at {3, 4} turned by 30.
        GameObject* crate = pool.Spawn("Crate", {3, 4}, 30.0f, parent);
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->Parent(), parent);
        EXPECT_NEAR(crate->transform().Position().x, 3.0f, 1e-4f);
        EXPECT_NEAR(crate->transform().Position().y, 4.0f, 1e-4f);
        EXPECT_NEAR(crate->transform().Rotation(), 30.0f, 1e-4f);
        EXPECT_EQ(crate->transform().LocalScale(), Vec3::One());  // the recipe's scale, not undone
        EXPECT_TRUE(crate->ActiveInHierarchy());

        pool.Despawn(*crate);
        if (parent != nullptr) {
            EXPECT_EQ(parent->transform().ChildCount(), 0u);
        }
        // In the first case parent is null, so this also demands that an idle copy hangs under
        // some object and is not left as a scene root.
        EXPECT_NE(crate->Parent(), parent);
        EXPECT_EQ(crate->transform().LocalScale(), Vec3::One());
    }
    // The one copy went through every case and left each parent behind.
    EXPECT_EQ(crateBuilds, 1);
    GameObject* again = pool.Spawn("Crate");
    EXPECT_EQ(again->Parent(), nullptr);
}

TEST_F(ObjectPoolTest, SpawnUnderAnInactiveParentEnablesWithTheParent) {
    GameObject& room = scene.CreateObject("Room");
    room.SetActive(false);
    GameObject* pickup = pool.Spawn("Pickup", {}, 0.0f, &room);
    ASSERT_NE(pickup, nullptr);
    // The spawn notice comes even though the parent is off, and so ahead of create and enable.
    // OnSpawn therefore cannot rely on OnCreate having run.
    EXPECT_EQ(Take(), Journal{"Pickup.spawn"});
    EXPECT_FALSE(pickup->ActiveInHierarchy());
    room.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Pickup.create", "Pickup.enable"}));
}

TEST_F(ObjectPoolTest, FailedSpawnLogsTheTemplateAndReturnsNull) {
    Scene other;
    GameObject& elsewhere = other.CreateObject("Elsewhere");
    Scene::SetActive(&scene);
    // Fails after it has added a component and a child, so there is something half-built to clean
    // up.
    pool.RegisterTemplate("Broken", [this](GameObject& root) {
        root.AddComponent<Recorder>(journal);
        scene.CreateObject("Half", &root);
        throw std::runtime_error("no sprite");
    });
    // Throws an int, which has no message to log; the pool must catch this as well as standard
    // exceptions.
    pool.RegisterTemplate("Weird", [](GameObject&) { throw 42; });
    struct Case {
        const char* name;
        GameObject* parent;
        const char* logged;
    };
    const Case cases[] = {
        {"Nope", nullptr, "'Nope'"},
        {"Broken", nullptr, "'Broken' failed: no sprite"},
        {"Weird", nullptr, "'Weird' failed"},
        {"Crate", &elsewhere, "'Crate'"},
    };
    const std::size_t objectsBefore = scene.ObjectCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        EXPECT_EQ(pool.Spawn(c.name, {}, 0.0f, c.parent), nullptr);
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find(c.logged), std::string::npos)
            << log.Texts(LogLevel::Error)[0];
        // A failed spawn must not leave a live entry behind, whichever step it failed at.
        EXPECT_EQ(pool.LiveCount(), 0u);
    }
    // Half-built copies are destroyed, and no callback reached them.
    scene.FlushDestroyed();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(scene.ObjectCount(), objectsBefore + 1);  // the pool's holder
    EXPECT_EQ(pool.IdleCount(), 0u);
    EXPECT_FALSE(pool.Prewarm("Broken", 1));
    EXPECT_FALSE(pool.Prewarm("Nope", 1));
}

TEST_F(ObjectPoolTest, ForeignObjectsAreDestroyedWithAWarning) {
    ObjectPool otherPool(scene);
    otherPool.RegisterTemplate("Crate", [](GameObject&) {});
    GameObject* crate = pool.Spawn("Crate");
    struct Case {
        const char* label;
        GameObject* object;
    };
    // The second row is the lid of a live crate: a copy is given back by its root, not by a part.
    // The third comes from a template of the same name in another pool, so a matching name does
    // not make an object this pool's own.
    const Case cases[] = {
        {"plain object", &scene.CreateObject("Plain")},
        {"part of a copy", &crate->transform().Child(0)->gameObject()},
        {"copy of another pool", otherPool.Spawn("Crate")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(c.object, nullptr);
        // Turns false once the object is destroyed, so it can be tested after the flush, when the
        // raw pointer would dangle.
        Handle<GameObject> handle = c.object;
        log.Clear();
        pool.Despawn(*c.object);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        scene.FlushDestroyed();
        EXPECT_FALSE(handle);
    }
    EXPECT_EQ(pool.IdleCount(), 0u);
    // The other pool noticed that its copy was destroyed from outside and dropped it from the
    // count.
    EXPECT_EQ(otherPool.LiveCount(), 0u);
}

TEST_F(ObjectPoolTest, DespawningTwiceWarnsOnceAndKeepsOneIdleEntry) {
    GameObject* crate = pool.Spawn("Crate");
    pool.Despawn(*crate);
    Take();
    pool.Despawn(*crate);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(pool.IdleCount("Crate"), 1u);
    // Listed once: two spawns must give two different copies.
    GameObject* a = pool.Spawn("Crate");
    GameObject* b = pool.Spawn("Crate");
    EXPECT_EQ(a, crate);
    EXPECT_NE(b, crate);
}

TEST_F(ObjectPoolTest, CopiesDestroyedBySomeoneElseLeaveNoEntry) {
    GameObject* live = pool.Spawn("Crate");
    GameObject* idle = pool.Spawn("Crate");
    pool.Despawn(*idle);
    Handle<GameObject> idleHandle = idle;
    // Destroy marks the object, which goes at the next flush. In between, the pointer still works,
    // so the pool has to check for the mark itself.
    scene.Destroy(*idle);
    scene.Destroy(*live);
    EXPECT_EQ(pool.IdleCount("Crate"), 0u);  // pending destruction counts as gone
    EXPECT_EQ(pool.LiveCount("Crate"), 0u);
    // Spawned before the frame ends: the doomed idle copy must not be handed out.
    GameObject* fresh = pool.Spawn("Crate");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, idle);
    Handle<GameObject> freshHandle = fresh;
    scene.FlushDestroyed();
    ASSERT_FALSE(idleHandle);
    ASSERT_TRUE(freshHandle);
    // One build each for live, idle and fresh.
    EXPECT_EQ(crateBuilds, 3);
    EXPECT_TRUE(fresh->ActiveInHierarchy());

    // Even the holder may go, as when a level clears every root object.
    pool.Despawn(*fresh);
    // The object the pool keeps its idle copies under. The idle crate goes with it, and the pool
    // must make a new holder when it next needs one.
    scene.Destroy(*scene.FindByName("ObjectPool"));
    scene.FlushDestroyed();
    EXPECT_EQ(pool.IdleCount(), 0u);
    GameObject* rebuilt = pool.Spawn("Crate");
    ASSERT_NE(rebuilt, nullptr);
    pool.Despawn(*rebuilt);
    EXPECT_EQ(pool.IdleCount("Crate"), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(ObjectPoolTest, NestedCopiesAreGivenBackWithTheirParent) {
    GameObject* room = pool.Spawn("Crate");
    GameObject* pickup = pool.Spawn("Pickup", {}, 0.0f, room);
    Take();
    pool.Despawn(*room);
    // The room hears first, the pickup gets its own notices once, then the room goes off.
    EXPECT_EQ(Take(), (Journal{"Crate.despawn", "Lid.despawn", "Pickup.despawn", "Pickup.disable",
                               "Crate.disable", "Lid.disable"}));
    EXPECT_EQ(pool.IdleCount("Pickup"), 1u);
    EXPECT_NE(pickup->Parent(), room);

    GameObject* again = pool.Spawn("Crate");
    EXPECT_EQ(again, room);
    // Had the pickup stayed under the room, the next spawn of the room would have brought it back
    // as a second child.
    EXPECT_EQ(again->transform().ChildCount(), 1u);  // only the lid came back
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(ObjectPoolTest, CopyMayManageItsPartsFromItsOwnNotices) {
    pool.RegisterTemplate("Room", [this](GameObject& root) {
        auto& recorder = root.AddComponent<Recorder>(journal);
        // Places a pickup on every spawn, gives it back itself on despawn.
        recorder.onSpawn = [this, &root] { pool.Spawn("Pickup", {}, 0.0f, &root); };
        // Runs in the middle of the room's own despawn, so the pool must cope with a nested call
        // that changes the children it is working through.
        recorder.onDespawn = [this, &root] {
            if (root.transform().ChildCount() > 0)
                pool.Despawn(root.transform().Child(0)->gameObject());
        };
    });
    // The second round reuses the room. The recipe does not run again, but the hooks it set are
    // still on the recorder.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameObject* room = pool.Spawn("Room");
        ASSERT_NE(room, nullptr);
        Journal spawned = Take();
        // The pickup spawned from the room's notice gets its own notice only once.
        EXPECT_EQ(std::count(spawned.begin(), spawned.end(), "Pickup.spawn"), 1);
        EXPECT_EQ(pool.LiveCount("Pickup"), 1u);
        pool.Despawn(*room);
        Journal despawned = Take();
        EXPECT_EQ(std::count(despawned.begin(), despawned.end(), "Pickup.despawn"), 1);
        EXPECT_EQ(pool.IdleCount("Pickup"), 1u);
    }
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(ObjectPoolTest, PrewarmBuildsIdleCopiesWithoutCallbacks) {
    EXPECT_TRUE(pool.Prewarm("Crate", 3));
    // The number is a target, not an addition: with three idle copies already there, asking for
    // two builds nothing.
    EXPECT_TRUE(pool.Prewarm("Crate", 2));
    EXPECT_EQ(crateBuilds, 3);
    EXPECT_EQ(pool.IdleCount("Crate"), 3u);
    EXPECT_EQ(pool.IdleCount("Pickup"), 0u);
    EXPECT_EQ(pool.IdleCount(), 3u);
    // Prewarmed copies have not been active yet, so their create callback is put off until the
    // first spawn.
    EXPECT_TRUE(Take().empty());

    pool.Spawn("Crate");
    pool.Spawn("Pickup");
    EXPECT_EQ(crateBuilds, 3);
    EXPECT_EQ(Take().front(), "Crate.create");
    EXPECT_EQ(pool.IdleCount("Crate"), 2u);
    EXPECT_EQ(pool.LiveCount("Crate"), 1u);
    EXPECT_EQ(pool.LiveCount(), 2u);
    // An unknown name counts as 0 and is not an error.
    EXPECT_EQ(pool.LiveCount("Unknown"), 0u);
}

TEST_F(ObjectPoolTest, ReRegisteringReplacesTheRecipeForNewCopiesOnly) {
    GameObject* old = pool.Spawn("Crate");
    pool.Despawn(*old);
    pool.RegisterTemplate("Crate", [](GameObject& root) { root.SetTag("New"); });
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    // The idle copy from the old recipe is still handed out. With none left idle, the next spawn
    // runs the new recipe and gets the tag.
    EXPECT_EQ(pool.Spawn("Crate"), old);
    EXPECT_TRUE(pool.Spawn("Crate")->CompareTag("New"));

    pool.RegisterTemplate("", [](GameObject&) {});
    pool.RegisterTemplate("Empty", nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    EXPECT_FALSE(pool.HasTemplate("Empty"));
}

TEST_F(ObjectPoolTest, RecipeMayReRegisterItsOwnTemplateWhileRunning) {
    pool.RegisterTemplate("Self", [this](GameObject& root) {
        std::string big(64, 'x');  // a capture large enough to live on the heap
        pool.RegisterTemplate("Self", [big](GameObject& r) { r.SetTag(big); });
        // Runs after the template has been replaced, so the pool must keep the running recipe
        // alive until it returns.
        root.SetName("first");
    });
    // The first copy stays live, so the second spawn has to build, and it does so with the
    // replacement.
    EXPECT_EQ(pool.Spawn("Self")->Name(), "first");
    EXPECT_TRUE(pool.Spawn("Self")->CompareTag(std::string(64, 'x')));
}

TEST(ObjectPool, PoolGoingFirstTakesOnlyIdleCopiesAndClearsCurrent) {
    Scene scene;
    Handle<GameObject> live;
    Handle<GameObject> idle;
    {
        ObjectPool pool(scene);
        ObjectPool::SetCurrent(&pool);
        EXPECT_EQ(ObjectPool::Current(), &pool);
        pool.RegisterTemplate("Dog", [](GameObject&) {});
        live = pool.Spawn("Dog");
        idle = pool.Spawn("Dog");
        pool.Despawn(*idle);
    }
    EXPECT_EQ(ObjectPool::Current(), nullptr);
    // Destruction waits for the flush, so the idle copy can be seen as gone only after it. The
    // live one belongs to the scene and stays.
    scene.FlushDestroyed();
    EXPECT_TRUE(live);
    EXPECT_FALSE(idle);
}

TEST(ObjectPool, SceneGoingFirstLeavesThePoolSafeToDestroy) {
    auto scene = std::make_unique<Scene>();
    auto pool = std::make_unique<ObjectPool>(*scene);
    pool->RegisterTemplate("Dog", [](GameObject&) {});
    pool->Spawn("Dog");
    // The inner spawn makes a second copy, since the first is still live. The pool thus holds one
    // live and one idle entry when the scene goes, and both counts must fall to 0.
    pool->Despawn(*pool->Spawn("Dog"));
    scene.reset();
    EXPECT_EQ(pool->LiveCount(), 0u);
    EXPECT_EQ(pool->IdleCount(), 0u);
    pool.reset();  // must not reach into the scene that is gone
}

}  // namespace
}  // namespace platform
