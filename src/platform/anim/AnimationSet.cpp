/*
 * Compiles a definition, in which everything is linked by name, into a set linked by index. Create
 * works in dependency order: parameters and clips first, then the states that use clips, then the
 * transitions that use states and parameters. Faulty items are dropped or repaired with an error
 * and building goes on; only a set left without states yields null. Indices count the items kept,
 * so a dropped one shifts those after it.
 */
#include "platform/anim/AnimationSet.h"

#include <cmath>
#include <string>
#include <utility>

namespace platform {
namespace {

// A linear search in which the first match wins; callers compare with kNone, since 0 is a valid
// index.
template <class T>
int FindByName(std::span<const T> items, std::string_view name) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name)
            return static_cast<int>(i);
    }
    return AnimationSet::kNone;
}

// The switch has no default, so compilers can warn when a mode is added. A value outside the enum
// falls through to false, and its transition is then refused.
bool ModeSuits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEquals:
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Int;
        case AnimatorConditionMode::True:
        case AnimatorConditionMode::False:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Trigger:
            return type == AnimatorParameterType::Trigger;
    }
    return false;
}

}  // namespace

int AnimationSet::FindState(std::string_view name) const {
    return FindByName<State>(states_, name);
}
int AnimationSet::FindParameter(std::string_view name) const {
    return FindByName<AnimatorParameter>(parameters_, name);
}
int AnimationSet::FindClip(std::string_view name) const {
    return FindByName<AnimationClip>(clips_, name);
}

std::shared_ptr<const AnimationSet> AnimationSet::Create(AnimationSetDefinition definition,
                                                         JsonReadResult& errors) {
    std::shared_ptr<AnimationSet> set(new AnimationSet());

    for (AnimatorParameter& p : definition.parameters) {
        // Names are checked against what has been kept so far, so the first declaration wins.
        if (p.name.empty()) {
            errors.AddError("a parameter has no name");
        } else if (set->FindParameter(p.name) != kNone) {
            errors.AddError("parameter '" + p.name + "' is declared twice");
        } else {
            // Triggers start unset whatever the definition says, and a Bool given as 7 is stored
            // as 1.
            if (p.type == AnimatorParameterType::Trigger)
                p.defaultValue = 0;
            else if (p.type == AnimatorParameterType::Bool)
                p.defaultValue = p.defaultValue != 0 ? 1 : 0;
            set->parameters_.push_back(std::move(p));
        }
    }

    // A clip without frames does not enter the set, so a state naming it is reported below and
    // plays none.
    for (AnimationClip& clip : definition.clips) {
        if (clip.name.empty()) {
            errors.AddError("a clip has no name");
        } else if (set->FindClip(clip.name) != kNone) {
            errors.AddError("clip '" + clip.name + "' is declared twice");
        } else if (clip.Check(errors)) {
            set->clips_.push_back(std::move(clip));
        }
    }

    for (AnimatorStateDefinition& s : definition.states) {
        if (s.name.empty()) {
            errors.AddError("a state has no name");
            continue;
        }
        // Built before s.name is moved from further down, so the later messages still show the
        // name.
        const std::string label = "state '" + s.name + "': ";
        if (s.name == AnimatorTransition::kAnyState) {
            errors.AddError(label + "the name stands for any state and cannot be used");
            continue;
        }
        if (set->FindState(s.name) != kNone) {
            errors.AddError(label + "declared twice");
            continue;
        }
        State state{std::move(s.name), kNone, s.speed};
        // An empty clip name is legal and leaves kNone without an error; an unknown name ends the
        // same way but is reported. The state is kept in both cases, so transitions to it still
        // resolve.
        if (!s.clip.empty()) {
            state.clip = set->FindClip(s.clip);
            if (state.clip == kNone)
                errors.AddError(label + "no clip '" + s.clip + "', playing none");
        }
        // Speed 0 is accepted; a negative, infinite or NaN speed becomes 1.
        if (!(std::isfinite(state.speed) && state.speed >= 0.0f)) {
            errors.AddError(label + "speed must be 0 or more, using 1");
            state.speed = 1.0f;
        }
        set->states_.push_back(std::move(state));
    }
    // Must precede the fallback below, which reads states_.front() and starts in index 0.
    if (set->states_.empty()) {
        errors.AddError("the animation set has no states");
        return nullptr;
    }

    if (!definition.defaultState.empty()) {
        set->defaultState_ = set->FindState(definition.defaultState);
        if (set->defaultState_ == kNone) {
            errors.AddError("no default state '" + definition.defaultState + "', starting in '" +
                            set->states_.front().name + "'");
            set->defaultState_ = 0;
        }
    }

    for (const AnimatorTransition& t : definition.transitions) {
        const std::string label = "transition '" + t.from + "' -> '" + t.to + "': ";
        Transition resolved;
        if (t.from != AnimatorTransition::kAnyState) {
            resolved.from = set->FindState(t.from);
            if (resolved.from == kNone) {
                errors.AddError(label + "no state '" + t.from + "'");
                continue;
            }
        }
        resolved.to = set->FindState(t.to);
        if (resolved.to == kNone) {
            errors.AddError(label + "no state '" + t.to + "'");
            continue;
        }
        // One bad condition discards the whole transition. Dropping just the condition would let
        // the transition fire more readily than it was written to.
        bool usable = true;
        for (const AnimatorCondition& c : t.conditions) {
            const int parameter = set->FindParameter(c.parameter);
            if (parameter == kNone) {
                errors.AddError(label + "no parameter '" + c.parameter + "'");
                usable = false;
                break;
            }
            if (!ModeSuits(c.mode, set->parameters_[static_cast<std::size_t>(parameter)].type)) {
                errors.AddError(label + "the condition does not suit the type of parameter '" +
                                c.parameter + "'");
                usable = false;
                break;
            }
            resolved.conditions.push_back({parameter, c.mode, c.threshold});
        }
        if (!usable)
            continue;
        if (t.exitTime && !(std::isfinite(*t.exitTime) && *t.exitTime >= 0.0f)) {
            errors.AddError(label + "exit time must be 0 or more");
            continue;
        }
        // Without either, nothing would hold the transition back from firing at once.
        if (resolved.conditions.empty() && !t.exitTime) {
            errors.AddError(label + "needs a condition or an exit time");
            continue;
        }
        resolved.exitTime = t.exitTime;
        // A failed lookup of a named source has already skipped the transition, so kNone here
        // means any state, and the flag is cleared for a named source.
        resolved.canTransitionToSelf = resolved.from == kNone && t.canTransitionToSelf;
        set->transitions_.push_back(std::move(resolved));
    }
    return set;
}

}  // namespace platform
