#pragma once
// A value the game sets on an animator and its transitions test. Ints and bools keep their
// value until set again; a trigger is a bool that the transition using it clears.

#include <string>

namespace platform {

enum class AnimatorParameterType { Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    int defaultValue = 0;  // bools and triggers: 0 false, anything else true
};

}  // namespace platform
