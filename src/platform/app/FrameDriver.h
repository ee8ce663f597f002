#pragma once
// Runs frames: advances time and calls the phases of one frame in the order Scene.h lists.
// The window loop and the headless runner both drive the game through it. The driver itself
// polls the installed input device (Input::Current) at the start of the input phase,
// advances the tween engine (TweenEngine::Main) and runs the contact phase
// (Collider::RunContactPhase); other services (queued completions, rendering) hang
// themselves on their phase with AddHook.

#include <array>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/time/Clock.h"

namespace platform {

class Scene;

enum class FramePhase : std::size_t {
    Input,
    Queued,
    Render,
    Count,
};

class FrameDriver {
public:
    FrameDriver(Scene& scene, Clock& clock) : scene_(scene), clock_(clock) {}

    // Adds work to a phase; hooks of one phase run in the order they were added.
    void AddHook(FramePhase phase, std::function<void()> hook);
    // Sees each frame's delta from the clock before time advances and returns the one used
    // (a recorder rounds and keeps it, a replay puts the recorded one in its place). Empty:
    // the clock's own.
    void SetDeltaFilter(std::function<double(double)> filter) { deltaFilter_ = std::move(filter); }

    // One whole frame.
    void RunFrame();
    void RunFrames(std::size_t count);
    // Frames until the real time of the clock has advanced by at least the given seconds.
    void RunFor(double seconds);

private:
    void RunHooks(FramePhase phase);

    Scene& scene_;
    Clock& clock_;
    std::function<double(double)> deltaFilter_;
    std::array<std::vector<std::function<void()>>, static_cast<std::size_t>(FramePhase::Count)>
        hooks_;
};

}  // namespace platform
