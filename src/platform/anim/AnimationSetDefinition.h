#pragma once
// Everything an animation set is made of, by name: what content files describe and what
// code fills in to build a set by hand (AnimationSet::Create checks and resolves it).

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorStateDefinition.h"
#include "platform/anim/AnimatorTransition.h"

namespace platform {

struct AnimationSetDefinition {
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorStateDefinition> states;
    std::vector<AnimatorTransition> transitions;
};

}  // namespace platform
