/*
 * Moves the machine from one child object to another and tells the game about it. Enabling,
 * disabling, SwitchState and Next each become a Request handed to Run, which carries it out at
 * once or, while another change is running, queues it. Carry turns the request into a target
 * child, and ChangeTo does the deactivating, the activating and the change notice. Only a weak
 * handle to the current state is kept, so CurrentState checks it again on each read.
 */
#include "platform/state/StateMachine.h"

#include <exception>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace platform {
namespace {

// States that keep switching each other from their callbacks would otherwise never end.
constexpr std::size_t kMaxQueuedChanges = 32;

// Runs a game-supplied notice; like component callbacks, a throwing one is logged and the
// change goes on.
template <class F>
void GuardedNotice(const GameObject& machine, F&& f) {
    // Nothing thrown by a notice may leave Carry: Run would then skip the reset of busy_, and
    // every later request would only be queued.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in a state notice of '" + machine.Name() + "': " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in a state notice of '" + machine.Name() + "'");
    }
}

}  // namespace

StateMachine::StateMachine(std::string defaultState) : defaultState_(std::move(defaultState)) {}

void StateMachine::OnEnable() {
    Run({Step::Enter, {}});
}

void StateMachine::OnDisable() {
    Run({Step::Leave, {}});
}

void StateMachine::SwitchState(std::string_view name) {
    // The name is resolved now, but the request keeps a handle to the child, which Carry checks
    // again when the request's turn comes.
    GameObject* target = FindState(name);
    if (target == nullptr) {
        Log::Error("StateMachine '" + gameObject().Name() + "' has no state '" + std::string(name) +
                   "'");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("StateMachine '" + gameObject().Name() + "' is not enabled; switch to '" +
                     std::string(name) + "' ignored");
        return;
    }
    Run({Step::Switch, target});
}

void StateMachine::Next() {
    if (!IsActiveAndEnabled() || transform().ChildCount() == 0) {
        Log::Warning("StateMachine '" + gameObject().Name() +
                     "' is not enabled or has no states; Next ignored");
        return;
    }
    Run({Step::Next, {}});
}

void StateMachine::Run(Request request) {
    // Example: a state's OnEnable asks for B while A is being entered. busy_ is set, so B is
    // queued, A's change finishes with its notice, and then the loop below carries out B.
    if (busy_) {
        queue_.push_back(request);
        return;
    }
    busy_ = true;
    Carry(request);
    // Index loop: carrying a request may queue more.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Indexes 0 to 31 are carried out; the 33rd queued request and those behind it are
        // dropped. The count starts again with the next outermost Run.
        if (i == kMaxQueuedChanges) {
            Log::Error("StateMachine '" + gameObject().Name() +
                       "': states keep switching each other; the remaining changes are dropped");
            break;
        }
        // A copy, because Carry may grow queue_ and move its elements.
        const Request next = queue_[i];
        Carry(next);
    }
    queue_.clear();
    busy_ = false;
}

void StateMachine::Carry(const Request& request) {
    // Leave always runs; the others only while enabled, since a queued request may find the
    // machine disabled by an earlier one.
    if (request.step == Step::Leave) {
        ChangeTo(nullptr);
        return;
    }
    if (!IsActiveAndEnabled())
        return;
    GameObject& self = gameObject();
    switch (request.step) {
        case Step::Enter: {
            if (!defaultState_.empty() && FindState(defaultState_) == nullptr) {
                Log::Error("StateMachine '" + self.Name() + "' has no default state '" +
                           defaultState_ + "'; entering the first state");
            }
            ChangeTo(ResolveDefault());
            break;
        }
        case Step::Switch: {
            GameObject* target = request.target.Get();
            // While the request waited, the child may have been destroyed or moved under another
            // parent.
            if (target == nullptr || target->Parent() != &self) {
                Log::Error("StateMachine '" + self.Name() + "': the requested state is gone");
                return;
            }
            // Compared here and not in SwitchState, since earlier queued requests may have changed
            // the current state.
            if (target != CurrentState())
                ChangeTo(target);
            break;
        }
        case Step::Next: {
            const std::size_t count = transform().ChildCount();
            if (count == 0)
                return;
            GameObject* current = CurrentState();
            if (current == nullptr) {
                ChangeTo(&transform().Child(0)->gameObject());
                return;
            }
            const std::size_t index = current->transform().SiblingIndex();
            // With three children, index 1 gives 2 < 3 and moves on to the last child; index 2
            // gives 3 < 3, so the last state is left.
            if (index + 1 < count) {
                ChangeTo(&transform().Child(index + 1)->gameObject());
            } else {
                // The change notice to "" comes first, then the last-state-left notice. Both run
                // inside Run, so a SwitchState from either one is queued.
                ChangeTo(nullptr);
                CallLastStateLeft();
            }
            break;
        }
        case Step::Leave:
            break;
    }
}

void StateMachine::ChangeTo(GameObject* target) {
    GameObject& self = gameObject();
    GameObject* old = CurrentState();
    // The old state may be destroyed by callbacks before the notice needs its name.
    const Handle<GameObject> oldHandle = old;
    if (old != nullptr && old != target)
        old->SetActive(false);
    current_.Reset();
    // Strays too: states added after entry, or activated by someone else.
    Transform& t = transform();
    // The child count is read on each pass because the callbacks of SetActive may add or remove
    // children.
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.Child(i)->gameObject();
        if (&child != target && child.ActiveSelf())
            child.SetActive(false);
    }
    if (target != nullptr && target->Parent() == &self) {
        // Set before activation, so the target's OnEnable already sees itself as the current
        // state.
        current_ = target;
        target->SetActive(true);
    }
    GameObject* now = CurrentState();
    // A machine being destroyed tells no one: what its notices capture may be gone already.
    if (now == oldHandle.Get() || !changed_ || IsDestroying())
        return;
    const GameObject* before = oldHandle.Get();
    const ChangeNotice notice = changed_;  // the notice may replace itself
    GuardedNotice(self, [&] {
        notice(before != nullptr ? std::string_view(before->Name()) : std::string_view(),
               now != nullptr ? std::string_view(now->Name()) : std::string_view());
    });
}

void StateMachine::CallLastStateLeft() {
    if (!lastStateLeft_)
        return;
    const std::function<void()> notice = lastStateLeft_;
    GuardedNotice(gameObject(), notice);
}

GameObject* StateMachine::FindState(std::string_view name) const {
    for (Transform* child : transform().Children()) {
        if (child->gameObject().Name() == name)
            return &child->gameObject();
    }
    return nullptr;
}

GameObject* StateMachine::ResolveDefault() const {
    if (GameObject* named = defaultState_.empty() ? nullptr : FindState(defaultState_))
        return named;
    return transform().ChildCount() > 0 ? &transform().Child(0)->gameObject() : nullptr;
}

GameObject* StateMachine::CurrentState() const {
    // A state that was destroyed or moved to another parent counts as none, so Next then enters
    // the first child.
    GameObject* state = current_.Get();
    return state != nullptr && state->Parent() == &gameObject() ? state : nullptr;
}

std::string_view StateMachine::CurrentStateName() const {
    const GameObject* state = CurrentState();
    return state != nullptr ? std::string_view(state->Name()) : std::string_view();
}

bool StateMachine::IsDefaultStateActive() const {
    const GameObject* state = CurrentState();
    // The null test matters without children: both sides would be null and compare equal.
    return state != nullptr && state == ResolveDefault();
}

}  // namespace platform
