#pragma once
// Plays an animation set on its object's SpriteRenderer: one current state (there is one
// layer, layer 0), parameters the game sets, transitions between states, and events that
// call operations of components.
//
// The step. Animators step in their OnLateUpdate, after every OnUpdate, routine and tween
// of the frame, so parameters, triggers and Play calls made in those take effect in this
// frame's step. From an OnLateUpdate they take effect this frame when that component was
// enabled before the animator, else next frame; from contacts (delivered after the late
// phase) next frame. One step, with the delta of its time mode (scaled by default) times
// Speed() times the state's speed:
//   1. the state's time advances; the renderer gets the frame for the new time (only when
//      the frame changes, so a sprite set by someone else stays until the next frame);
//   2. events whose frame was reached fire, in time order: each event at most once per
//      pass of the clip, also when a long frame skips past its frame (at most kMaxPasses
//      passes are fired in one step); a one-shot clip fires only in its first pass. The
//      state's first step after it was entered includes its start position, so events at
//      frame 0 fire too. Nothing advances, and nothing fires, while the delta is 0;
//   3. if an event's operation played a state, stopped playback, swapped a set or disabled
//      the animator, the step ends there;
//   4. transitions are tried: first the any-state ones, then the current state's, each in
//      declaration order; the first whose conditions hold (and whose exit time has been
//      reached) is taken, its trigger conditions are cleared, and its target starts at its
//      first frame (shown at once, its time advances from the next step). At most one per
//      step. Transitions are tried even when the delta is 0: a frozen cat still changes
//      into its idle pose; only exit times then wait.
// Triggers no transition uses stay set until one does, or until ResetTrigger.
//
// Disabling keeps the state, its time and the parameters; the next enable goes on from
// there. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEventRegistry.h"
#include "platform/anim/AnimationOverrideSet.h"
#include "platform/anim/AnimationSet.h"
#include "platform/object/Component.h"
#include "platform/object/ComponentLookup.h"
#include "platform/object/Object.h"
#include "platform/time/TimeMode.h"

namespace platform {

class SpriteRenderer;

class Animator : public Component {
public:
    static constexpr int kMaxPasses = 8;

    // Gives the animator its states. Parameters take their defaults and the default state
    // starts at its first frame (shown at once). A current override set is kept and applied
    // to the new set. Null stops the animator: no state, nothing plays.
    void SetAnimationSet(std::shared_ptr<const AnimationSet> set);
    const std::shared_ptr<const AnimationSet>& GetAnimationSet() const { return set_; }

    // Plays the override set's replacements instead of the clips they replace, keeping the
    // current state and its time (in seconds; the frame shown follows the new clip at once).
    // Null goes back to the set's own clips. Problems in a replacement (events past its
    // frames) are logged as warnings.
    void SetOverrideSet(std::shared_ptr<const AnimationOverrideSet> overrides);
    const std::shared_ptr<const AnimationOverrideSet>& OverrideSet() const { return overrides_; }

    // Parameters. A name the set does not declare, or one of another type, is logged once
    // per name (a warning) and ignored; getters then return 0 / false. GetBool also reads
    // triggers.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Enters the state at once, from normalizedTime (0 = its first frame; clamped to 0 and
    // above), also when it is the current state (it restarts), and resumes playback if it
    // was stopped. Events at the start position fire at the next step. An unknown name logs
    // a warning, changes nothing and returns false.
    bool Play(std::string_view state, float normalizedTime = 0.0f);
    // Holds everything where it is: no time, events, transitions or sprite writes until the
    // next Play. Parameters can still be set.
    void StopPlayback();
    bool IsPlaying() const { return playing_; }

    // The current state on layer 0; "" with no set.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const;
    // Passes of the current clip played (1.0 = one pass; keeps growing, also for one-shots).
    float NormalizedTime() const;
    // Seconds in the current state, state speed and Speed() applied.
    double StateTime() const { return time_; }
    // The clip of the current state after overrides, or null.
    const AnimationClip* CurrentClip() const;

    TimeMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(TimeMode mode) { updateMode_ = mode; }
    float Speed() const { return speed_; }
    // Negative or non-finite speeds are taken as 0.
    void SetSpeed(float speed);

    // The renderer the frames go to. By default the SpriteRenderer on the same object, found
    // when first needed; an explicit one (null: none) replaces that.
    void SetTarget(SpriteRenderer* renderer);

    // Events. fn is called for every event named `function` (see AnimationEventRegistry for
    // owners and re-entrancy). An event nothing is registered for is logged once per name
    // (a warning) and otherwise ignored. Register once per owner (OnCreate, say): a second
    // registration is called as well. The animator must exist already, so components on the
    // same object register in OnCreate (objects from templates are built before they are
    // activated) or in OnStart.
    void RegisterAnimationEvent(std::string function, std::function<void()> fn,
                                const Component* owner = nullptr);
    void RegisterAnimationEvent(std::string function, AnimationEventRegistry::Handler fn,
                                const Component* owner = nullptr);
    void UnregisterAnimationEvents(const Component& owner);

    // One step of the given length (see the top); OnLateUpdate calls it with the frame's
    // delta. Tools and previews may call it directly.
    void Advance(float seconds);

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    // Shared so that a step can keep the clips alive while an event swaps the override set.
    using ClipTable = std::vector<AnimationClip>;

    void Enter(int state, double time);
    void RebuildClips();
    void ShowFrame();
    SpriteRenderer* Target();
    double ClipPosition(const AnimationClip& clip) const { return time_ * clip.fps; }
    // Fires the events crossed between two positions (frames) of the current clip.
    void FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    bool TryTransitions();
    bool ConditionsHold(const AnimationSet::Transition& t) const;
    // Index of a parameter of the given type, or kNone after reporting once.
    int Parameter(std::string_view name, AnimatorParameterType type, bool triggerAsBool) const;
    // Warns about a name once per kind ("parameter:", "event:"); repeats stay silent.
    void ReportOnce(std::string_view kind, std::string_view name) const;
    // True the first time a kind and name come up.
    bool ReportOnceKey(std::string_view kind, std::string_view name) const;
    std::string Label() const;

    std::shared_ptr<const AnimationSet> set_;
    std::shared_ptr<const AnimationOverrideSet> overrides_;
    std::shared_ptr<const ClipTable> mergedClips_;  // replacement clips, merged
    std::vector<const AnimationClip*> clips_;       // per clip of the set, after overrides
    std::vector<int> values_;                       // per parameter
    int state_ = AnimationSet::kNone;
    double time_ = 0.0;
    bool fresh_ = true;  // entered and not yet advanced: its start position is still due
    bool playing_ = true;
    std::uint64_t generation_ = 0;  // bumped by whatever should end a step early
    TimeMode updateMode_ = TimeMode::Scaled;
    float speed_ = 1.0f;

    Handle<SpriteRenderer> target_;
    ComponentLookup<SpriteRenderer> ownRenderer_;  // asked again each frame while none is found
    bool explicitTarget_ = false;
    const AnimationClip* shownClip_ = nullptr;
    std::size_t shownFrame_ = 0;
    bool shown_ = false;

    AnimationEventRegistry events_;
    mutable std::vector<std::string> reported_;  // names already warned about
};

}  // namespace platform
