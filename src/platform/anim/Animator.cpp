/*
 * Plays an animation set on a sprite renderer as a state machine. In a late update Advance moves
 * the current state's time, shows the frame it falls on, fires the clip events passed on the way,
 * and then takes at most one transition. Clips are reached through a pointer table with one entry
 * per clip of the set; RebuildClips must bring it up to date before a state is entered. Event
 * handlers may call back into the animator, so changes that end a step raise generation_, and the
 * running step compares it and stops.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
namespace {

constexpr int kNone = AnimationSet::kNone;
constexpr std::string_view kParameterKey = "parameter:";
constexpr std::string_view kEventKey = "event:";

std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Int:
            return "an int";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    return "?";
}

}  // namespace

// Values and state are indices into the old set, so they are reset. A null set leaves the animator
// without a state and the renderer's picture as it was.
void Animator::SetAnimationSet(std::shared_ptr<const AnimationSet> set) {
    set_ = std::move(set);
    ++generation_;
    values_.clear();
    state_ = kNone;
    time_ = 0.0;
    shown_ = false;
    RebuildClips();
    if (!set_)
        return;
    values_.reserve(set_->Parameters().size());
    for (const AnimatorParameter& p : set_->Parameters())
        values_.push_back(p.defaultValue);
    playing_ = true;
    Enter(set_->DefaultState(), 0.0);
}

void Animator::SetOverrideSet(std::shared_ptr<const AnimationOverrideSet> overrides) {
    overrides_ = std::move(overrides);
    ++generation_;
    RebuildClips();
    // The merged clips live in a new table that may reuse the old address, so the pointer
    // comparison in ShowFrame cannot be relied on. State and time are kept: a change of skin does
    // not restart the animation.
    shown_ = false;
    ShowFrame();
}

void Animator::RebuildClips() {
    clips_.clear();
    mergedClips_.reset();
    if (!set_)
        return;
    const std::span<const AnimationClip> own = set_->Clips();
    if (overrides_) {
        auto merged = std::make_shared<ClipTable>();
        merged->reserve(own.size());  // no reallocation: clips_ points into it
        JsonReadResult problems;
        for (const AnimationClip& clip : own) {
            if (const auto* replacement = overrides_->Find(clip.name))
                merged->push_back(AnimationOverrideSet::Merge(clip, *replacement, problems));
        }
        for (const std::string& problem : problems.Errors())
            Log::Warning(Label() + ": override set '" + overrides_->Name() + "': " + problem);
        mergedClips_ = std::move(merged);
    }
    clips_.reserve(own.size());
    // next walks the merged clips in the order the first loop added them. For idle, run and hit
    // with replacements for idle and hit, clips_ becomes merged[0], the set's own run, merged[1].
    // Both loops must pick the same clips.
    std::size_t next = 0;
    for (const AnimationClip& clip : own) {
        if (overrides_ && overrides_->Find(clip.name) != nullptr)
            clips_.push_back(&(*mergedClips_)[next++]);
        else
            clips_.push_back(&clip);
    }
}

void Animator::Enter(int state, double time) {
    state_ = state;
    time_ = time;
    // Makes the next step include an event exactly at the start. Without it an event on frame 0
    // would be missed on entry, as a step otherwise takes events after its starting position.
    fresh_ = true;
    ++generation_;
    shown_ = false;
    ShowFrame();
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = set_ ? set_->FindState(state) : kNone;
    if (index == kNone) {
        Log::Warning(Label() + ": no state '" + std::string(state) + "' to play");
        return false;
    }
    const int clipIndex = set_->States()[static_cast<std::size_t>(index)].clip;
    // time_ counts seconds scaled by speed, so the normalized start is multiplied by the clip's
    // length: 0.5 of a 2 second clip starts at 1.0. A state without a clip counts as 1 second
    // long, as in NormalizedTime.
    const double length =
        clipIndex == kNone ? 1.0 : clips_[static_cast<std::size_t>(clipIndex)]->Length();
    const double start = std::isfinite(normalizedTime) && normalizedTime > 0.0f
                             ? static_cast<double>(normalizedTime)
                             : 0.0;
    playing_ = true;
    Enter(index, start * length);
    return true;
}

void Animator::StopPlayback() {
    playing_ = false;
    ++generation_;
}

std::string_view Animator::CurrentStateName() const {
    if (!set_ || state_ == kNone)
        return {};
    return set_->States()[static_cast<std::size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view name) const {
    return set_ && state_ != kNone && CurrentStateName() == name;
}

const AnimationClip* Animator::CurrentClip() const {
    if (!set_ || state_ == kNone)
        return nullptr;
    const int clip = set_->States()[static_cast<std::size_t>(state_)].clip;
    return clip == kNone ? nullptr : clips_[static_cast<std::size_t>(clip)];
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = CurrentClip();
    const double length = clip ? clip->Length() : 1.0;
    // Not wrapped for looping clips: after 5 seconds of a 2 second clip this is 2.5. An exit time
    // of 1 therefore stays reached in later passes.
    return static_cast<float>(time_ / length);
}

void Animator::SetSpeed(float speed) {
    speed_ = std::isfinite(speed) && speed > 0.0f ? speed : 0.0f;
}

void Animator::SetTarget(SpriteRenderer* renderer) {
    target_ = renderer;
    // Set even for null, so passing null switches picture updates off instead of falling back to
    // the object's own renderer.
    explicitTarget_ = true;
    shown_ = false;
    ShowFrame();
}

SpriteRenderer* Animator::Target() {
    if (explicitTarget_)
        return target_.Get();
    SpriteRenderer* renderer = target_.Get();
    if (renderer == nullptr) {
        renderer = ownRenderer_.On(&gameObject());
        target_ = renderer;
    }
    return renderer;
}

void Animator::ShowFrame() {
    if (!playing_)
        return;
    const AnimationClip* clip = CurrentClip();
    if (clip == nullptr)
        return;  // a state without a clip leaves the picture alone
    const std::size_t frame = clip->FrameIndexAt(ClipPosition(*clip));
    if (shown_ && clip == shownClip_ && frame == shownFrame_)
        return;
    SpriteRenderer* renderer = Target();
    if (renderer == nullptr)
        return;
    renderer->SetSprite(clip->frames[frame]);
    shownClip_ = clip;
    shownFrame_ = frame;
    shown_ = true;
}

void Animator::OnLateUpdate() {
    Advance(FrameDelta(updateMode_));
}

void Animator::OnDisable() {
    ++generation_;
}

void Animator::Advance(float seconds) {
    if (!set_ || state_ == kNone || !playing_)
        return;
    const std::uint64_t generation = generation_;
    // An event may swap the set or the override set; the clip being walked stays alive.
    const std::shared_ptr<const AnimationSet> set = set_;
    const std::shared_ptr<const ClipTable> merged = mergedClips_;

    double delta = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    delta *= static_cast<double>(speed_) * set->States()[static_cast<std::size_t>(state_)].speed;
    // A step without movement fires no events and leaves fresh_ set, so an event at the start is
    // still due later. Transitions are tried all the same, since parameters may have changed.
    if (delta > 0.0) {
        const AnimationClip* clip = CurrentClip();
        const double from = clip ? ClipPosition(*clip) : 0.0;
        const bool includeFrom = fresh_;
        time_ += delta;
        fresh_ = false;
        if (clip != nullptr) {
            ShowFrame();
            FireEvents(*clip, from, ClipPosition(*clip), includeFrom);
        }
        // A handler may have entered another state. Testing transitions now could replace it at
        // once, so they wait for the next step.
        if (generation_ != generation)
            return;
    }
    TryTransitions();
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    if (clip.events.empty())
        return;
    const double slack = AnimationClip::kPositionSlack;
    // An event at position a is due when from < a <= to (with slack: a position a hair
    // short of a frame boundary counts as on it); the first step also takes a == from.
    const double low = includeFrom ? from - slack : from + slack;
    // Going from 1.0 to 2.0 fires the event on frame 2; the one on frame 1 belongs to the step
    // that ended there. The following step's low equals this high, so an event reached early
    // through the slack does not fire twice.
    const double high = to + slack;
    const auto count = static_cast<double>(clip.FrameCount());
    double firstPass = 0.0;
    double lastPass = 0.0;
    if (clip.loop) {
        // Positions run on across passes. With 4 frames, going from 3.5 to 8.5 gives firstPass 0
        // and lastPass 2; an event on frame 0 lies at 0, 4 and 8 and fires twice, for 4 and 8. The
        // due test drops what lies outside the step.
        firstPass = std::max(0.0, std::floor(low / count) - 1.0);
        lastPass = std::floor(high / count);
        // After a very long step only the last kMaxPasses passes fire, which bounds the number of
        // handler calls; events of earlier passes are lost.
        firstPass = std::max(firstPass, lastPass - (kMaxPasses - 1));
    }
    const std::uint64_t generation = generation_;
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        for (const AnimationEvent& event : clip.events) {
            const double at = pass * count + event.frame;
            const bool due = includeFrom ? at >= low && at <= high : at > low && at <= high;
            if (!due)
                continue;
            if (events_.Dispatch(event) == 0) {
                ReportOnce(kEventKey, event.function);
            }
            // Once a handler raises generation_, the events left in this step are dropped, even
            // those on the same frame: they may belong to a clip that is no longer playing.
            if (generation_ != generation)
                return;
        }
    }
}

bool Animator::TryTransitions() {
    const int current = state_;
    const auto transitions = set_->Transitions();
    // Round 0 tries the any-state transitions and round 1 those of the current state, each in
    // declaration order; the first that holds wins.
    for (int round = 0; round < 2; ++round) {
        const bool anyRound = round == 0;
        for (const AnimationSet::Transition& t : transitions) {
            const bool fromAny = t.from == kNone;
            if (anyRound != fromAny || (!fromAny && t.from != current))
                continue;
            // An any-state transition on "state equals 2" goes on holding after it fires. Without
            // this test it would re-enter its target on each step and hold it on its first frame.
            if (fromAny && t.to == current && !t.canTransitionToSelf)
                continue;
            // The tolerance keeps rounding from delaying an exit: a normalized time of 0.9999995
            // passes for an exit time of 1.
            if (t.exitTime && NormalizedTime() + 1e-6f < *t.exitTime)
                continue;
            if (!ConditionsHold(t))
                continue;
            // Triggers are used up by the transition taken and by no other. One whose transition
            // does not fire stays set and can start a later one, until ResetTrigger clears it.
            for (const AnimationSet::Condition& c : t.conditions) {
                if (c.mode == AnimatorConditionMode::Trigger)
                    values_[static_cast<std::size_t>(c.parameter)] = 0;
            }
            Enter(t.to, 0.0);
            return true;
        }
    }
    return false;
}

bool Animator::ConditionsHold(const AnimationSet::Transition& t) const {
    // An empty list holds, which lets a transition with just an exit time fire.
    for (const AnimationSet::Condition& c : t.conditions) {
        const int v = values_[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEquals:
                holds = v != c.threshold;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorConditionMode::True:
            case AnimatorConditionMode::Trigger:
                holds = v != 0;
                break;
            case AnimatorConditionMode::False:
                holds = v == 0;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Turns a name into an index for values_, or kNone when there is no set, no such parameter or the
// wrong type. triggerAsBool lets GetBool read a trigger; SetBool passes false, so it cannot set
// one.
int Animator::Parameter(std::string_view name, AnimatorParameterType type,
                        bool triggerAsBool) const {
    const int index = set_ ? set_->FindParameter(name) : kNone;
    if (index == kNone) {
        ReportOnce(kParameterKey, name);
        return kNone;
    }
    const AnimatorParameterType actual = set_->Parameters()[static_cast<std::size_t>(index)].type;
    const bool fits = actual == type || (triggerAsBool && type == AnimatorParameterType::Bool &&
                                         actual == AnimatorParameterType::Trigger);
    if (!fits) {
        // Shares its key with the unknown-parameter warning, so a name is reported once, whichever
        // fault comes first.
        if (ReportOnceKey(kParameterKey, name)) {
            Log::Warning(Label() + ": parameter '" + std::string(name) + "' is " +
                         std::string(TypeName(actual)) + ", not " + std::string(TypeName(type)));
        }
        return kNone;
    }
    return index;
}

bool Animator::HasParameter(std::string_view name) const {
    return set_ && set_->FindParameter(name) != kNone;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int i = Parameter(name, AnimatorParameterType::Int, false);
    if (i != kNone)
        values_[static_cast<std::size_t>(i)] = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, false);
    return i == kNone ? 0 : values_[static_cast<std::size_t>(i)];
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = Parameter(name, AnimatorParameterType::Bool, false);
    if (i != kNone)
        values_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i != kNone && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger, false);
    if (i != kNone)
        values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger, false);
    if (i != kNone)
        values_[static_cast<std::size_t>(i)] = 0;
}

void Animator::RegisterAnimationEvent(std::string function, std::function<void()> fn,
                                      const Component* owner) {
    // An empty function is passed on as an empty handler, so registration refuses it. Wrapped in
    // the lambda it would look usable and throw when the event fires.
    if (!fn) {
        RegisterAnimationEvent(std::move(function), AnimationEventRegistry::Handler{}, owner);
        return;
    }
    RegisterAnimationEvent(
        std::move(function),
        AnimationEventRegistry::Handler([fn = std::move(fn)](const AnimationEvent&) { fn(); }),
        owner);
}

void Animator::RegisterAnimationEvent(std::string function, AnimationEventRegistry::Handler fn,
                                      const Component* owner) {
    const std::string name = function;
    if (!events_.Register(std::move(function), std::move(fn), owner ? owner->Ref() : ObjectRef{})) {
        Log::Warning(Label() + ": refused an animation event operation for '" + name +
                     "' (no name or no operation)");
    }
}

void Animator::UnregisterAnimationEvents(const Component& owner) {
    events_.Unregister(owner.Ref());
}

bool Animator::ReportOnceKey(std::string_view kind, std::string_view name) const {
    // Compared piecewise: building the key would allocate on every repeated call.
    for (const std::string& r : reported_) {
        // The length test makes the two halves an exact match; without it the name "b" would match
        // a stored "event:ab".
        if (r.size() == kind.size() + name.size() && r.starts_with(kind) && r.ends_with(name))
            return false;
    }
    std::string key(kind);
    key += name;
    reported_.push_back(std::move(key));
    return true;
}

void Animator::ReportOnce(std::string_view kind, std::string_view name) const {
    if (!ReportOnceKey(kind, name))
        return;
    if (kind == kEventKey) {
        Log::Warning(Label() + ": nothing receives animation event '" + std::string(name) + "'");
    } else if (!set_) {
        Log::Warning(Label() + ": no animation set, parameter '" + std::string(name) + "' ignored");
    } else {
        Log::Warning(Label() + ": no parameter '" + std::string(name) + "'");
    }
}

std::string Animator::Label() const {
    return "Animator on '" + gameObject().Name() + "'";
}

}  // namespace platform
