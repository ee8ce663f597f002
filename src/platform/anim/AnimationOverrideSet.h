#pragma once
// Replacement clips for an animation set, looked up by clip name: a skin's frames for the
// cat's run, idle and hit clips. An animator given an override set plays, in every state
// whose clip has a replacement, the replacement instead, and keeps its states, transitions,
// parameters and current time.
//
// A replacement brings its own frames; its frame rate, looping and events are its own when
// given, and the replaced clip's otherwise (a skin usually keeps the footstep events of the
// run). Replacements for clips a set does not have are ignored, so one skin's set can serve
// several cat parts. Immutable once shared.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/json/JsonReadResult.h"
#include "platform/render/Sprite.h"

namespace platform {

class AnimationOverrideSet {
public:
    struct Replacement {
        std::string clip;  // the name of the clip it replaces
        std::vector<SpritePtr> frames;
        std::optional<float> fps;
        std::optional<bool> loop;
        std::optional<std::vector<AnimationEvent>> events;
    };

    explicit AnimationOverrideSet(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Adds a replacement. Refused, with an error, when it names no clip, names one already
    // replaced here, or has no frames.
    bool Add(Replacement replacement, JsonReadResult& errors);

    // The replacement for a clip, or null.
    const Replacement* Find(std::string_view clip) const;
    std::span<const Replacement> Replacements() const { return replacements_; }

    // The clip an animator plays for `original`: the original merged with its replacement
    // (see above), checked like any clip (AnimationClip::Check; events past the new frame
    // count are dropped with an error).
    static AnimationClip Merge(const AnimationClip& original, const Replacement& replacement,
                               JsonReadResult& errors);

private:
    std::string name_;
    std::vector<Replacement> replacements_;
};

}  // namespace platform
