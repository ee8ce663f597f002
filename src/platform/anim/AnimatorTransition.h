#pragma once
// A move from one state (or from any state) to another, taken at the first animator step in
// which every condition holds and, when an exit time is given, the current state has played
// at least that much of its clip (normalized time: 1 is one pass; 2.5 two and a half).
// Transitions are instant: the target starts at its first frame.

#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimatorCondition.h"

namespace platform {

struct AnimatorTransition {
    // The "from" name that stands for every state.
    static constexpr const char* kAnyState = "*";

    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    // For any-state transitions only: whether it may restart the state it leads to. Off by
    // default, so "state == 2 -> hit" does not restart the hit state on every step.
    bool canTransitionToSelf = false;
};

}  // namespace platform
