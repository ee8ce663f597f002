#pragma once
// The states, clips, parameters and transitions an animator runs: immutable once built and
// shared by every animator that uses it (all dogs share one set). Names are resolved to
// indices here, once, so an animator's step compares no strings.
//
// Create checks the definition. Each problem adds one line to the errors and drops or
// repairs only the faulty part, so a slip in a content file costs one state or transition,
// not the whole animation:
//   parameters   empty or repeated name: dropped. Trigger defaults are cleared.
//   clips        empty or repeated name, or no frames: dropped. A frame rate outside
//                (0, AnimationClip::kMaxFps]: 12 fps. An event with no function or a frame
//                outside 0 .. frame count: dropped. Events are sorted by frame.
//   states       empty, repeated or "*" name: dropped. An unknown clip: the state is kept
//                without a clip. A negative or non-finite speed: 1.
//   default      an unknown default state: the first state.
//   transitions  unknown from/to state, a condition on an unknown parameter or with a mode
//                that does not suit the parameter's type, a negative or non-finite exit time,
//                or neither a condition nor an exit time (it would fire on every step):
//                dropped.
// A definition that leaves no state gives no set (null) and an error.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationSetDefinition.h"
#include "platform/anim/AnimatorCondition.h"
#include "platform/anim/AnimatorParameter.h"
#include "platform/json/JsonReadResult.h"

namespace platform {

class AnimationSet {
public:
    static constexpr int kNone = -1;

    struct Condition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
        int threshold = 0;
    };
    struct Transition {
        int from = kNone;  // kNone: any state
        int to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        int clip = kNone;
        float speed = 1.0f;
    };

    // See the rules above; errors get one line per problem.
    static std::shared_ptr<const AnimationSet> Create(AnimationSetDefinition definition,
                                                      JsonReadResult& errors);

    std::span<const AnimatorParameter> Parameters() const { return parameters_; }
    std::span<const AnimationClip> Clips() const { return clips_; }
    std::span<const State> States() const { return states_; }
    // In declaration order; the animator tries the any-state ones first.
    std::span<const Transition> Transitions() const { return transitions_; }
    int DefaultState() const { return defaultState_; }

    // Index by name, or kNone.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindClip(std::string_view name) const;

private:
    AnimationSet() = default;

    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int defaultState_ = 0;
};

}  // namespace platform
