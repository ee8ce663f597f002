/*
 * Drives a state machine whose states are the child objects of its own object, with one child
 * active at a time. A probe on each state writes to a shared journal when it is enabled or
 * disabled, and the tests compare that journal with the exact order expected. Most build the
 * machine inactive, install notices, activate it, and empty the journal before the step they are
 * about. Later tests make the callbacks switch or disable the machine while a switch is under way,
 * and check that requests run one after another.
 */
#include "platform/state/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Scene.h"

namespace platform {
namespace {

using Journal = std::vector<std::string>;

// Writes "<state>.on" / "<state>.off" and can act from either callback.
class StateProbe : public Component {
public:
    // Keeps a reference, so the journal has to outlive the probe.
    explicit StateProbe(Journal& journal) : journal_(journal) {}
    std::function<void()> onEnable;
    std::function<void()> onDisable;

protected:
    void OnEnable() override {
        // Written before the callback runs, so entries caused by the callback come after this one.
        journal_.push_back(gameObject().Name() + ".on");
        if (onEnable)
            onEnable();
    }
    void OnDisable() override {
        journal_.push_back(gameObject().Name() + ".off");
        if (onDisable)
            onDisable();
    }

private:
    Journal& journal_;
};

// Holds one scene, the journal its probes share, and a log capture for counting errors and
// warnings.
class StateMachineTest : public ::testing::Test {
protected:
    // A machine object with the given states, built inactive so that nothing runs until
    // Enter() activates it. Returns the machine; states are found by name.
    StateMachine& Build(GameObject* parent, const char* name, std::vector<std::string> states,
                        std::string defaultState = {}) {
        GameObject& object = scene.CreateObject(name, parent);
        object.SetActive(false);
        // The order of the names becomes the order of the children, which decides the first state
        // and the way Next() walks.
        for (auto& state : states)
            scene.CreateObject(std::move(state), &object).AddComponent<StateProbe>(journal);
        return object.AddComponent<StateMachine>(std::move(defaultState));
    }
    StateProbe& Probe(std::string_view state) {
        // Neither lookup is checked for null, so the name must belong to an existing object that
        // has a probe.
        return *scene.FindByName(state)->GetComponent<StateProbe>();
    }
    // Returns what was written since the last call and leaves the journal empty, so each check
    // sees only its own step.
    Journal Take() { return std::exchange(journal, {}); }
    // Names of the machine's children that are active themselves.
    static std::vector<std::string> ActiveStates(const StateMachine& machine) {
        std::vector<std::string> out;
        for (Transform* child : machine.transform().Children()) {
            if (child->gameObject().ActiveSelf())
                out.push_back(child->gameObject().Name());
        }
        return out;
    }

    // Declared before the scene and so destroyed after it; probes can still write while the scene
    // is taken down.
    Journal journal;
    LogCapture log;
    Scene scene;
};

TEST_F(StateMachineTest, EnteringActivatesOnlyTheDefaultState) {
    struct Case {
        const char* defaultState;
        const char* entered;
        std::size_t errors;
    };
    // An empty name picks the first child without complaint. An unknown name also falls back to
    // the first child but logs one error.
    const Case cases[] = {
        {"", "A", 0},
        {"B", "B", 0},
        {"Missing", "A", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultState);
        log.Clear();
        StateMachine& machine = Build(nullptr, "Screens", {"A", "B", "C"}, c.defaultState);
        machine.gameObject().SetActive(true);
        EXPECT_EQ(Take(), Journal{std::string(c.entered) + ".on"});
        EXPECT_EQ(ActiveStates(machine), std::vector<std::string>{c.entered});
        EXPECT_EQ(machine.CurrentStateName(), c.entered);
        EXPECT_EQ(machine.CurrentState(), scene.FindByName(c.entered));
        EXPECT_TRUE(machine.IsDefaultStateActive());
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), c.errors);
        scene.Destroy(machine.gameObject());
        // The next case uses the same state names, so the old objects must really be gone before
        // it looks them up. The Take() after this throws away whatever the teardown wrote.
        scene.FlushDestroyed();
        Take();
    }
}

TEST_F(StateMachineTest, MachineAddedToLiveStatesSwitchesOffAllButTheDefault) {
    GameObject& object = scene.CreateObject("Screens");
    for (const char* state : {"A", "B", "C"})
        scene.CreateObject(state, &object).AddComponent<StateProbe>(journal);
    // Drops the entries made when the three live states were added.
    Take();
    StateMachine& machine = object.AddComponent<StateMachine>("B");
    // B was active already and stays so: it is neither switched off nor entered a second time.
    EXPECT_EQ(Take(), (Journal{"A.off", "C.off"}));
    EXPECT_EQ(ActiveStates(machine), std::vector<std::string>{"B"});
}

TEST_F(StateMachineTest, SwitchByNameTurnsTheOldStateOffFirst) {
    StateMachine& machine = Build(nullptr, "Screens", {"A", "B", "C"});
    std::vector<std::pair<std::string, std::string>> changes;
    // Installed before activation, so entering the default state is reported too, with an empty
    // name as the state left.
    machine.SetChangeNotice([&](std::string_view from, std::string_view to) {
        changes.emplace_back(std::string(from), std::string(to));
    });
    machine.gameObject().SetActive(true);
    Take();

    machine.SwitchState("C");
    EXPECT_EQ(Take(), (Journal{"A.off", "C.on"}));
    EXPECT_EQ(machine.CurrentStateName(), "C");
    EXPECT_FALSE(machine.IsDefaultStateActive());
    EXPECT_EQ(ActiveStates(machine), std::vector<std::string>{"C"});

    machine.SwitchState("C");  // the current state is not entered again
    EXPECT_TRUE(Take().empty());

    machine.SwitchState("Nowhere");
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(machine.CurrentStateName(), "C");
    // The unknown name gives one error and leaves the current state alone; the repeated switch to
    // C before it gave none.
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("Nowhere"), std::string::npos);

    using Change = std::pair<std::string, std::string>;
    // Only real changes are reported: the repeated and the unknown name add nothing.
    EXPECT_EQ(changes, (std::vector<Change>{{"", "A"}, {"A", "C"}}));
}

TEST_F(StateMachineTest, NextWalksSiblingOrderAndReportsLeavingTheLast) {
    StateMachine& machine = Build(nullptr, "Phases", {"Intro", "Run", "Over"});
    int leftLast = 0;
    machine.SetLastStateLeftNotice([&] { ++leftLast; });
    machine.gameObject().SetActive(true);
    Take();

    machine.Next();
    machine.Next();
    EXPECT_EQ(Take(), (Journal{"Intro.off", "Run.on", "Run.off", "Over.on"}));
    // Reaching the last state does not count; the notice comes when it is left.
    EXPECT_EQ(leftLast, 0);

    machine.Next();
    EXPECT_EQ(Take(), Journal{"Over.off"});
    EXPECT_EQ(leftLast, 1);
    // Next() does not wrap around: after the last state the machine has none, and only another
    // call starts again at the first.
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_EQ(machine.CurrentStateName(), "");
    EXPECT_TRUE(ActiveStates(machine).empty());

    machine.Next();  // with no state active: the first one
    EXPECT_EQ(Take(), Journal{"Intro.on"});

    // The notice may switch right away; the switch runs once leaving is complete.
    machine.SwitchState("Over");
    Take();
    machine.SetLastStateLeftNotice([&] { machine.SwitchState("Run"); });
    machine.Next();
    // The request is made inside the notice, yet "Over" is fully off before "Run" is entered.
    EXPECT_EQ(Take(), (Journal{"Over.off", "Run.on"}));
    EXPECT_EQ(machine.CurrentStateName(), "Run");
}

TEST_F(StateMachineTest, EnteringANestedMachineStartsItsDefaultState) {
    StateMachine& outer = Build(nullptr, "Game", {"Menu", "Run"});
    StateMachine& inner = Build(scene.FindByName("Run"), "RunPhases", {"Intro", "Play"});
    // The inner object is now active itself but still sits below inactive parents, so its machine
    // does not start yet.
    inner.gameObject().SetActive(true);
    outer.gameObject().SetActive(true);
    EXPECT_EQ(Take(), Journal{"Menu.on"});
    // Activating the outer machine enters "Menu" and leaves "Run" off, so the inner machine still
    // has no state.
    EXPECT_EQ(inner.CurrentState(), nullptr);

    outer.SwitchState("Run");
    EXPECT_EQ(Take(), (Journal{"Menu.off", "Run.on", "Intro.on"}));
    EXPECT_EQ(inner.CurrentStateName(), "Intro");

    inner.SwitchState("Play");
    outer.SwitchState("Menu");
    // Leaving "Run" writes its own entry before that of "Play" below it, and both are off before
    // "Menu" comes on.
    EXPECT_EQ(Take(), (Journal{"Intro.off", "Play.on", "Run.off", "Play.off", "Menu.on"}));
    EXPECT_EQ(inner.CurrentState(), nullptr);

    // Back in: the inner machine starts over at its default, with no stray callbacks.
    outer.SwitchState("Run");
    EXPECT_EQ(Take(), (Journal{"Menu.off", "Run.on", "Intro.on"}));
    EXPECT_TRUE(inner.IsDefaultStateActive());
    EXPECT_EQ(ActiveStates(inner), std::vector<std::string>{"Intro"});
}

// In both cases C is requested while the switch from A to B is under way. B must still be entered
// and left in full, so the journal and the notices are the same wherever the request came from.
TEST_F(StateMachineTest, SwitchRequestedDuringASwitchRunsAfterIt) {
    struct Case {
        const char* label;
        bool fromOldStatesDisable;
    };
    const Case cases[] = {
        {"from the new state's OnEnable", false},
        {"from the old state's OnDisable", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StateMachine& machine = Build(nullptr, "Screens", {"A", "B", "C"});
        std::vector<std::string> changes;
        machine.SetChangeNotice([&](std::string_view from, std::string_view to) {
            changes.push_back(std::string(from) + ">" + std::string(to));
        });
        machine.gameObject().SetActive(true);
        Take();
        // Forgets the notice for entering the default state on activation.
        changes.clear();
        if (c.fromOldStatesDisable) {
            // Set only after activation, so it first fires in the switch below.
            Probe("A").onDisable = [&] { machine.SwitchState("C"); };
        } else {
            Probe("B").onEnable = [&] { machine.SwitchState("C"); };
        }
        machine.SwitchState("B");
        EXPECT_EQ(Take(), (Journal{"A.off", "B.on", "B.off", "C.on"}));
        EXPECT_EQ(changes, (std::vector<std::string>{"A>B", "B>C"}));
        EXPECT_EQ(ActiveStates(machine), std::vector<std::string>{"C"});
        scene.Destroy(machine.gameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(StateMachineTest, StatesThatKeepSwitchingEachOtherAreCutOff) {
    StateMachine& machine = Build(nullptr, "Screens", {"A", "B"});
    machine.gameObject().SetActive(true);
    // Each state asks for the other as soon as it is entered, so without a limit the switch below
    // would never return. The callbacks are set after activation, otherwise entering A would
    // already start the chain.
    Probe("A").onEnable = [&] { machine.SwitchState("B"); };
    Probe("B").onEnable = [&] { machine.SwitchState("A"); };
    machine.SwitchState("B");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    // Being cut off must still leave exactly one state active, not none or two.
    EXPECT_EQ(ActiveStates(machine).size(), 1u);
    // The machine still works afterwards.
    Probe("A").onEnable = nullptr;
    Probe("B").onEnable = nullptr;
    // Where the chain stops is left open, so the test picks whichever state is not current to get
    // a real switch.
    machine.SwitchState(machine.CurrentStateName() == "A" ? "B" : "A");
    EXPECT_EQ(ActiveStates(machine).size(), 1u);
    // The capture was not cleared, so a count of one means that the later switch logged no new
    // error.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(StateMachineTest, DisabledMachineHasNoStateAndIgnoresRequests) {
    StateMachine& machine = Build(nullptr, "Screens", {"A", "B"});
    machine.gameObject().SetActive(true);
    machine.SwitchState("B");
    Take();

    machine.SetEnabled(false);
    EXPECT_EQ(Take(), Journal{"B.off"});
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_TRUE(ActiveStates(machine).empty());

    machine.SwitchState("B");
    machine.Next();
    EXPECT_TRUE(Take().empty());
    // One warning for each of the two refused calls, SwitchState and Next.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);

    machine.SetEnabled(true);
    // Enabling starts over at the default state; the machine does not return to B, where it was
    // when disabled.
    EXPECT_EQ(Take(), Journal{"A.on"});
    EXPECT_TRUE(machine.IsDefaultStateActive());
}

TEST_F(StateMachineTest, StateDisablingItsMachineMidSwitchLeavesNoStateActive) {
    StateMachine& machine = Build(nullptr, "Screens", {"A", "B", "C"});
    machine.gameObject().SetActive(true);
    Probe("B").onEnable = [&] {
        machine.SwitchState("C");  // queued first, then overtaken by the disable
        machine.SetEnabled(false);
    };
    Take();
    machine.SwitchState("B");
    // C never appears: disabling the machine drops the waiting request, and B, which was just
    // being entered, is switched off again.
    EXPECT_EQ(Take(), (Journal{"A.off", "B.on", "B.off"}));
    EXPECT_TRUE(ActiveStates(machine).empty());
    EXPECT_EQ(machine.CurrentState(), nullptr);
}

}  // namespace
}  // namespace platform
