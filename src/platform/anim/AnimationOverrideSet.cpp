/*
 * Collects validated clip replacements and merges one with its original into a new clip. Add's
 * checks mean that Find's first match is the only one and that stored replacements have frames.
 */
#include "platform/anim/AnimationOverrideSet.h"

#include <utility>

namespace platform {

bool AnimationOverrideSet::Add(Replacement replacement, JsonReadResult& errors) {
    if (replacement.clip.empty()) {
        errors.AddError("a replacement names no clip");
        return false;
    }
    if (Find(replacement.clip) != nullptr) {
        errors.AddError("clip '" + replacement.clip + "' is replaced twice");
        return false;
    }
    if (replacement.frames.empty()) {
        errors.AddError("the replacement of clip '" + replacement.clip + "' has no frames");
        return false;
    }
    replacements_.push_back(std::move(replacement));
    return true;
}

// The pointer goes into the vector, so a later Add may leave it dangling.
const AnimationOverrideSet::Replacement* AnimationOverrideSet::Find(std::string_view clip) const {
    for (const Replacement& r : replacements_) {
        if (r.clip == clip)
            return &r;
    }
    return nullptr;
}

AnimationClip AnimationOverrideSet::Merge(const AnimationClip& original,
                                          const Replacement& replacement, JsonReadResult& errors) {
    AnimationClip merged;
    merged.name = original.name;
    merged.frames = replacement.frames;
    merged.fps = replacement.fps.value_or(original.fps);
    merged.loop = replacement.loop.value_or(original.loop);
    // An event list that is given but empty still replaces the original's, which silences the
    // clip.
    merged.events = replacement.events.value_or(original.events);
    // If the original has 8 frames with an event at 8 and the replacement has 6, an inherited
    // event at 8 is dropped here.
    merged.Check(errors);
    return merged;
}

}  // namespace platform
