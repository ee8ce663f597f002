#pragma once
// A run of sprite frames shown at a fixed frame rate, once (one-shot) or over and over
// (looping), with events at some of its frames. Plain data: an animation set owns its clips
// and never changes them once built.
//
// Playback positions are measured in frames since the clip started (a double, so long runs
// do not drift): position p shows frame floor(p) for a looping clip taken modulo the frame
// count, and for a one-shot clip floor(p) held at the last frame once p passes the end.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/anim/AnimationEvent.h"
#include "platform/json/JsonReadResult.h"
#include "platform/render/Sprite.h"

namespace platform {

struct AnimationClip {
    // Frame rates outside (0, kMaxFps] are refused when a set is built.
    static constexpr float kMaxFps = 1000.0f;
    // Positions within this many frames below a frame boundary count as on it, so that
    // sums of float frame times (0.1 + 0.1 + 0.1 = 0.29999...) still reach frame 3.
    static constexpr double kPositionSlack = 1e-5;

    std::string name;
    std::vector<SpritePtr> frames;  // a null entry is a blank frame
    float fps = 12.0f;
    bool loop = true;
    std::vector<AnimationEvent> events;  // kept sorted by frame when a set is built

    std::size_t FrameCount() const { return frames.size(); }
    // Seconds one pass takes; 0 for a clip without frames.
    double Length() const;
    // The frame shown at a position (see above); 0 for a clip without frames.
    std::size_t FrameIndexAt(double position) const;

    // Makes the clip safe to play: a frame rate outside (0, kMaxFps] becomes 12, events
    // without a function or with a frame outside 0 .. frame count are dropped, the rest are
    // sorted by frame (stable). Each repair adds an error naming the clip. False, with an
    // error, for a clip without frames (it cannot be played).
    bool Check(JsonReadResult& errors);
};

}  // namespace platform
