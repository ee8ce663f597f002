#pragma once
// One test of a transition: all of a transition's conditions must hold for it to be taken.
//   Equals, NotEquals, Greater, Less   int parameters, against threshold (strict comparisons)
//   True, False                        bool parameters
//   Trigger                            trigger parameters: holds while the trigger is set

#include <string>

namespace platform {

enum class AnimatorConditionMode { Equals, NotEquals, Greater, Less, True, False, Trigger };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    int threshold = 0;
};

}  // namespace platform
