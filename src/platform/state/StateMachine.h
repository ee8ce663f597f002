#pragma once
// Screens and run phases as state objects: the direct children of the object that carries
// the StateMachine are its states, in sibling order. While the machine is enabled (and its
// object active in the hierarchy) at most one child is active; every other child is kept
// inactive. Machines nest: a state may carry a machine of its own.
//
//   Enabled   (added to an active object, its object entered, SetEnabled(true)): every child
//             but the default state is deactivated, then the default state is activated. So
//             entering a nested machine always starts its default state.
//   Disabled  (its object left, SetEnabled(false), destroyed): the current state is
//             deactivated and none is current. Nothing of a disabled machine runs, and the
//             next enable starts cleanly at the default state.
//
// Every change deactivates the old state before it activates the new one. A SwitchState or
// Next requested from a callback that runs during a change (a state's OnEnable or OnDisable,
// the notices below) is queued and carried out, in request order, once the running change
// has finished: never half a switch inside another. A chain of more than 32 queued changes
// (states that keep switching each other) is cut off with an error.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace platform {

class GameObject;

class StateMachine final : public Component {
public:
    // Called after a change with the old and the new state name ("" for none), also when the
    // machine is disabled; not while the machine is being destroyed.
    using ChangeNotice = std::function<void(std::string_view from, std::string_view to)>;

    // The default state can be given here: AddComponent on an active object enables the
    // machine (and enters the default state) before it returns.
    explicit StateMachine(std::string defaultState = {});

    // The state entered on enable. Empty means the first child; a name with no child logs an
    // error at entry and the first child is used. Takes effect at the next enable.
    const std::string& DefaultState() const { return defaultState_; }
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    // Deactivates the current state, then activates the child with that name (the first
    // one, if names repeat). Switching to the current state does nothing: it is not entered
    // again. An unknown name logs an error and nothing changes. A machine that is not enabled
    // logs a warning and ignores the request: it enters its default state when enabled.
    void SwitchState(std::string_view name);

    // Advances to the next child in sibling order. Called while the last state is active it
    // leaves that state, so that no state is active, then calls the last-state-left notice.
    // With no state active, the first child is entered. Ignored, with a warning, by a
    // machine that is not enabled or has no children.
    void Next();

    // The active state, or null / "" when none (a disabled machine, after the last state was
    // left, a machine without children). The name views the state's own name.
    GameObject* CurrentState() const;
    std::string_view CurrentStateName() const;
    // The current state is the default one (see DefaultState).
    bool IsDefaultStateActive() const;

    // Optional notices; a notice that throws is logged and the change goes on.
    void SetLastStateLeftNotice(std::function<void()> notice) {
        lastStateLeft_ = std::move(notice);
    }
    void SetChangeNotice(ChangeNotice notice) { changed_ = std::move(notice); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Step { Enter, Switch, Next, Leave };
    struct Request {
        Step step;
        Handle<GameObject> target;  // Switch only
    };

    void Run(Request request);
    void Carry(const Request& request);
    // Deactivates the current state and any other active child, then activates target
    // (null: leaves every state inactive).
    void ChangeTo(GameObject* target);
    GameObject* FindState(std::string_view name) const;
    // The default state, falling back to the first child; null without children.
    GameObject* ResolveDefault() const;
    void CallLastStateLeft();

    std::string defaultState_;
    Handle<GameObject> current_;
    std::function<void()> lastStateLeft_;
    ChangeNotice changed_;
    std::vector<Request> queue_;
    bool busy_ = false;
};

}  // namespace platform
