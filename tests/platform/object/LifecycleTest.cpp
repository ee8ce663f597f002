/*
 * Runs small scenes through a frame driver with a fixed 1/60 s step and compares the exact
 * sequence of component callbacks with an expected list. The test components append labelled
 * strings to one shared vector, which turns ordering across objects and phases into a plain
 * equality check. Callbacks that run inside the triggering call (create, enable, disable) are
 * checked right after it; start, update, late update and requested destruction need a frame first.
 * Clearing the vector between steps narrows a check to what follows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

using Calls = std::vector<std::string>;

// Records every callback as "<label>.<callback>" and can run a hook inside one.
class Recorder : public Component {
public:
    Recorder(Calls& calls, std::string label) : calls_(calls), label_(std::move(label)) {}
    std::function<void(Recorder&)> onCreate, onEnable, onStart, onUpdate, onLate, onDisable,
        onDestroy;

protected:
    void OnCreate() override { Note("create", onCreate); }
    void OnEnable() override { Note("enable", onEnable); }
    void OnStart() override { Note("start", onStart); }
    void OnUpdate() override { Note("update", onUpdate); }
    void OnLateUpdate() override { Note("late", onLate); }
    void OnDisable() override { Note("disable", onDisable); }
    void OnDestroy() override { Note("destroy", onDestroy); }

private:
    // The entry is written before the hook runs, so callbacks that the hook sets off appear after
    // the callback that caused them, as in "a.update" followed by "b.disable".
    void Note(const char* what, const std::function<void(Recorder&)>& hook) {
        calls_.push_back(label_ + "." + what);
        if (hook)
            hook(*this);
    }
    Calls& calls_;
    std::string label_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Time is shared state outside the fixture, so it is reset before each test to keep one test's
    // frames from showing up in the next.
    void SetUp() override { Time::Reset(); }
    void Frame() { driver.RunFrame(); }

    // Declared before the scene and therefore destroyed after it. Recorders keep a reference to
    // this vector and still write to it when the scene's destructor disables and destroys them.
    Calls calls;
    Scene scene;
    FixedStepClock clock{1.0 / 60.0};
    FrameDriver driver{scene, clock};
};

TEST_F(LifecycleTest, OneComponentRunsThePhasesInTheDocumentedOrder) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(calls, "a");
    EXPECT_EQ(calls, (Calls{"a.create", "a.enable"}))
        << "creation and enable run inside AddComponent";
    Frame();
    Frame();
    o.SetActive(false);
    o.SetActive(true);
    Frame();
    scene.Destroy(o);
    EXPECT_EQ(scene.ObjectCount(), 1u) << "destruction waits for the end of the frame";
    Frame();
    // Three frames before Destroy and the one in which destruction is pending give four
    // update/late pairs. The off and on between frames two and three adds a disable and an enable
    // at once, but no second start.
    EXPECT_EQ(calls, (Calls{"a.create", "a.enable", "a.start", "a.update", "a.late", "a.update",
                            "a.late", "a.disable", "a.enable", "a.update", "a.late", "a.update",
                            "a.late", "a.disable", "a.destroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
    GameObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent);
    auto& r = child.AddComponent<Recorder>(calls, "c");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Switched off while creation is still deferred. Activating the parent then has to create the
    // component without enabling it.
    r.SetEnabled(false);
    parent.SetActive(true);
    EXPECT_EQ(calls, (Calls{"c.create"})) << "a disabled component is created but not enabled";
    Frame();
    EXPECT_EQ(calls, (Calls{"c.create"}));
    // Enable runs inside this call, whereas start waits for the next frame and comes just before
    // the first update.
    r.SetEnabled(true);
    Frame();
    EXPECT_EQ(calls, (Calls{"c.create", "c.enable", "c.start", "c.update", "c.late"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAPhaseWaitForTheNextFrame) {
    GameObject& spawner = scene.CreateObject("spawner");
    auto& s = spawner.AddComponent<Recorder>(calls, "s");
    Frame();
    calls.clear();
    // During the update phase, create a new object; during late update, another one.
    s.onUpdate = [&](Recorder&) {
        s.onUpdate = nullptr;
        scene.CreateObject("u").AddComponent<Recorder>(calls, "u");
    };
    s.onLate = [&](Recorder&) {
        s.onLate = nullptr;
        scene.CreateObject("l").AddComponent<Recorder>(calls, "l");
    };
    Frame();
    // Create and enable run inside AddComponent, but "u" gets no late update here although that
    // phase had not begun when it was added. Joining the current frame halfway would give it a
    // late update without a start.
    EXPECT_EQ(calls, (Calls{"s.update", "u.create", "u.enable", "s.late", "l.create", "l.enable"}));
    calls.clear();
    Frame();
    // Both pending starts run before the first update, and "s" has none because it started in the
    // first frame. Within a phase the order is the order of enabling: s, u, l.
    EXPECT_EQ(calls, (Calls{"u.start", "l.start", "s.update", "u.update", "l.update", "s.late",
                            "u.late", "l.late"}));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossReEnable) {
    GameObject& o = scene.CreateObject("o");
    auto& r = o.AddComponent<Recorder>(calls, "a");
    Frame();
    r.SetEnabled(false);
    Frame();
    r.SetEnabled(true);
    Frame();
    // Of the three frames the middle one runs with the component disabled, which leaves two
    // updates. The start belongs to the first frame and is not repeated when the component comes
    // back.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.update"), 2);
}

// Components with only some callbacks: the phases they leave out drop them after a first
// call, and the others keep being called in the order they were enabled, across re-enables.
class UpdateOnly : public Component {
public:
    UpdateOnly(Calls& calls, std::string label) : calls_(calls), label_(std::move(label)) {}

protected:
    void OnUpdate() override { calls_.push_back(label_ + ".update"); }

private:
    Calls& calls_;
    std::string label_;
};
class LateOnly : public Component {
public:
    LateOnly(Calls& calls, std::string label) : calls_(calls), label_(std::move(label)) {}

protected:
    // Recorded so that a test can count starts for a component that has no update.
    void OnStart() override { calls_.push_back(label_ + ".start"); }
    void OnLateUpdate() override { calls_.push_back(label_ + ".late"); }

private:
    Calls& calls_;
    std::string label_;
};

TEST_F(LifecycleTest, ComponentsWithoutACallbackLeaveThatPhaseAndTheOrderStands) {
    GameObject& o = scene.CreateObject("o");
    auto& u = o.AddComponent<UpdateOnly>(calls, "u");
    auto& l = o.AddComponent<LateOnly>(calls, "l");
    o.AddComponent<Recorder>(calls, "r");
    Frame();
    // The first frame is thrown away because a component is still called once there for phases it
    // does not override; from the second frame on, the phase lists are settled.
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (Calls{"u.update", "r.update", "l.late", "r.late"}));
    // Kept as a baseline so that the later checks compare differences and do not depend on how
    // components are counted internally.
    const std::size_t listed = scene.EnabledComponentCount();
    // Re-enabled, each goes to the end of the phases it has.
    u.SetEnabled(false);
    l.SetEnabled(false);
    EXPECT_EQ(scene.EnabledComponentCount(), listed - 2);
    // Enabled in the opposite order to their creation. "r" was never off and so leads both phases:
    // update becomes r, u and late update becomes r, l.
    l.SetEnabled(true);
    u.SetEnabled(true);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (Calls{"r.update", "u.update", "r.late", "l.late"}));
    EXPECT_EQ(scene.EnabledComponentCount(), listed);
    // Taken off and put back before its first frame, it still starts once.
    GameObject& late = scene.CreateObject("late");
    auto& l2 = late.AddComponent<LateOnly>(calls, "l2");
    l2.SetEnabled(false);
    l2.SetEnabled(true);
    calls.clear();
    Frame();
    Frame();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "l2.start"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "l2.late"), 2);
}

TEST_F(LifecycleTest, DisablingADifferentComponentDuringUpdateSkipsIt) {
    GameObject& o = scene.CreateObject("o");
    auto& a = o.AddComponent<Recorder>(calls, "a");
    auto& b = o.AddComponent<Recorder>(calls, "b");
    Frame();
    calls.clear();
    // "a" was enabled first and so updates first, which means "b" is switched off while the phase
    // that lists it is under way. It must miss the rest of that phase as well as late update.
    a.onUpdate = [&](Recorder&) { b.SetEnabled(false); };
    Frame();
    EXPECT_EQ(calls, (Calls{"a.update", "b.disable", "a.late"}));
}

TEST_F(LifecycleTest, DeactivationWalksTheSubtreeParentFirst) {
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root);
    GameObject& grandchild = scene.CreateObject("grandchild", &child);
    root.AddComponent<Recorder>(calls, "r");
    child.AddComponent<Recorder>(calls, "c");
    grandchild.AddComponent<Recorder>(calls, "g");
    // Logs the disables of "c" and "g", which the clear below discards. After that, switching the
    // root off has one enabled component left to disable.
    child.SetActive(false);
    calls.clear();
    root.SetActive(false);
    EXPECT_EQ(calls, (Calls{"r.disable"})) << "the inactive child's components are already off";
    child.SetActive(true);
    EXPECT_TRUE(calls.size() == 1) << "child is active itself but not in the hierarchy";
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    // The child was set active while its parent was off, so its enable was held back until now.
    // The walk then goes down the tree: r, c, g.
    root.SetActive(true);
    EXPECT_EQ(calls, (Calls{"r.disable", "r.enable", "c.enable", "g.enable"}));
}

TEST_F(LifecycleTest, ACallbackThatReactivatesItsObjectLeavesEveryComponentEnabled) {
    GameObject& o = scene.CreateObject("o");
    auto& a = o.AddComponent<Recorder>(calls, "a");
    auto& b = o.AddComponent<Recorder>(calls, "b");
    a.onDisable = [&](Recorder&) {
        a.onDisable = nullptr;
        o.SetActive(true);
    };
    calls.clear();
    // The hook reactivates the object while this call is still going through its components. The
    // outer walk has to notice and stop, or it would go on to disable "b" on an active object. "b"
    // was not reached, so it logs neither a disable nor an enable.
    o.SetActive(false);
    EXPECT_TRUE(o.ActiveInHierarchy());
    EXPECT_TRUE(a.IsActiveAndEnabled());
    EXPECT_TRUE(b.IsActiveAndEnabled());
    EXPECT_EQ(calls, (Calls{"a.disable", "a.enable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject& off = scene.CreateObject("off");
    off.SetActive(false);
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(calls, "a");
    // No frame runs in this test: both parent changes deliver their callbacks inside SetParent,
    // because each one changes whether the object is active in the hierarchy.
    o.transform().SetParent(&off.transform());
    o.transform().SetParent(nullptr);
    EXPECT_EQ(calls, (Calls{"a.create", "a.enable", "a.disable", "a.enable"}));
}

TEST_F(LifecycleTest, DestroyingAnObjectDestroysItsSubtreeAndNullsHandles) {
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root);
    auto& rc = root.AddComponent<Recorder>(calls, "r");
    auto& cc = child.AddComponent<Recorder>(calls, "c");
    Handle<GameObject> hRoot(&root), hChild(&child);
    Handle<Recorder> hrc(&rc), hcc(&cc);
    Frame();
    calls.clear();
    scene.Destroy(root);
    EXPECT_TRUE(root.IsDestroying());
    EXPECT_TRUE(hRoot) << "still there until the end of the frame";
    Frame();
    // The disables cover the whole subtree before the first destroy, parent first in both passes.
    // An OnDisable can therefore still reach the other components of the subtree.
    EXPECT_EQ(calls, (Calls{"r.update", "c.update", "r.late", "c.late", "r.disable", "c.disable",
                            "r.destroy", "c.destroy"}));
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hrc);
    EXPECT_FALSE(hcc);
    // A handle whose target has gone converts to false but is not empty, which tells a lost target
    // from a handle that was never set.
    EXPECT_FALSE(hcc.IsEmpty());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentDisablesItFirstAndLeavesTheObject) {
    GameObject& o = scene.CreateObject("o");
    auto& a = o.AddComponent<Recorder>(calls, "a");
    o.AddComponent<Recorder>(calls, "b");
    Handle<Recorder> ha(&a);
    calls.clear();
    scene.Destroy(a);
    // The repeated request must add nothing: the expected list has a single disable and a single
    // destroy for "a".
    scene.Destroy(a);
    Frame();
    EXPECT_FALSE(ha);
    EXPECT_EQ(o.Components().size(), 1u);
    // A component whose destruction is pending still runs out its last frame.
    EXPECT_EQ(calls, (Calls{"a.start", "b.start", "a.update", "b.update", "a.late", "b.late",
                            "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, DestructionRequestedFromOnDestroyIsCarriedOutInTheSameFlush) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b");
    auto& ra = a.AddComponent<Recorder>(calls, "a");
    b.AddComponent<Recorder>(calls, "b");
    // This request arrives while the end-of-frame flush is already working. The flush has to pick
    // up new entries until none are left, or "b" would survive the single frame below.
    ra.onDestroy = [&](Recorder&) { scene.Destroy(b); };
    scene.Destroy(a);
    Frame();
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(calls.back(), "b.destroy");
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject& o = scene.CreateObject("thrower");
    auto& a = o.AddComponent<Recorder>(calls, "a");
    o.AddComponent<Recorder>(calls, "b");
    a.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Frame();
    // "b" updates after "a", so its entry shows that the phase went on past the throwing
    // component.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "b.update"), calls.end());
    // The hook throws on each call and one frame runs, hence one message. It names the callback,
    // the object and the exception's text.
    EXPECT_EQ(log.CountContaining("Exception in OnUpdate of 'thrower': boom"), 1u);
}

TEST_F(LifecycleTest, SceneTeardownDisablesAndDestroysEverything) {
    Calls teardown;
    {
        Scene local;
        GameObject& o = local.CreateObject("o");
        // The child gets its component before the parent does, yet the parent is expected first.
        // Teardown order follows the hierarchy and not the order of adding.
        local.CreateObject("child", &o).AddComponent<Recorder>(teardown, "c");
        o.AddComponent<Recorder>(teardown, "o");
        teardown.clear();
    }
    EXPECT_EQ(teardown, (Calls{"o.disable", "c.disable", "o.destroy", "c.destroy"}))
        << "parent first";
}

}  // namespace
}  // namespace platform
