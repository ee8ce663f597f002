/*
 * Turns a playback position into a frame index and repairs a clip's data before it is played.
 * Check must run first for the events to be in range and in frame order; Length and FrameIndexAt
 * guard themselves against empty clips.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

double AnimationClip::Length() const {
    if (frames.empty() || !(fps > 0.0f))
        return 0.0;
    return static_cast<double>(frames.size()) / fps;
}

std::size_t AnimationClip::FrameIndexAt(double position) const {
    if (frames.empty() || !(position > 0.0))
        return 0;
    // With the slack, 2.999995 counts as 3. In a clip of 5 frames, position 7.2 shows frame 2 when
    // looping and frame 4 when not.
    const double whole = std::floor(position + kPositionSlack);
    const auto count = static_cast<double>(frames.size());
    if (!loop)
        return whole >= count ? frames.size() - 1 : static_cast<std::size_t>(whole);
    return static_cast<std::size_t>(std::fmod(whole, count));
}

bool AnimationClip::Check(JsonReadResult& errors) {
    const std::string label = "clip '" + name + "': ";
    if (frames.empty()) {
        errors.AddError(label + "has no frames");
        return false;
    }
    // Written as a negated range so that NaN, which fails every ordered comparison, is replaced
    // too.
    if (!(fps > 0.0f && fps <= kMaxFps)) {
        errors.AddError(label + "frame rate must be above 0 and at most 1000, using 12");
        fps = 12.0f;
    }
    // Capped so that the count fits an int.
    const auto count = static_cast<int>(std::min<std::size_t>(frames.size(), 1u << 30));
    std::erase_if(events, [&](const AnimationEvent& e) {
        if (e.function.empty()) {
            errors.AddError(label + "an event at frame " + std::to_string(e.frame) +
                            " names no function");
            return true;
        }
        if (e.frame < 0 || e.frame > count) {
            errors.AddError(label + "event '" + e.function + "' at frame " +
                            std::to_string(e.frame) + " is outside frames 0.." +
                            std::to_string(count));
            return true;
        }
        return false;
    });
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace platform
