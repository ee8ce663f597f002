/*
 * Builds each frame's entry in three steps: OnDelta appends it with its time, Filter writes the
 * steering into it, and AfterFrame adds the taps and decides whether the run is over. The last two
 * work on the back of replay.frames, so OnDelta has to come first. One Replay object serves every
 * run, and only the fingerprint carries over unchanged.
 */
#include "scene/main/ReplayRecorder.h"

#include <algorithm>
#include <cmath>

#include "cat/CatController.h"
#include "core/GameController.h"
#include "core/RunningStateLogic.h"
#include "platform/app/FrameDriver.h"
#include "platform/random/Random.h"
#include "platform/state/StateMachine.h"
#include "scene/main/MainScene.h"
#include "scene/main/ReplayState.h"

namespace game::scene {

ReplayRecorder::ReplayRecorder(const MainScene& m, std::uint64_t fingerprint,
                               std::function<std::uint64_t()> seeds,
                               std::function<void(const Replay&)> done)
    : main(m), drawSeed(std::move(seeds)), finished(std::move(done)) {
    replay.fingerprint = fingerprint;
    // A long run's frames, reserved once so recording does not allocate every frame.
    replay.frames.reserve(60 * 60 * 10);
    if (main.controller != nullptr)
        runStarting = main.controller->RunStartingEvent().Connect([this] { OnRunStarting(); });
    if (main.running != nullptr)
        main.running->steeringFilter = this;
}

ReplayRecorder::~ReplayRecorder() {
    if (main.running != nullptr && main.running->steeringFilter == this)
        main.running->steeringFilter = nullptr;
}

void ReplayRecorder::Attach(platform::FrameDriver& driver) {
    driver.SetDeltaFilter([this](double delta) { return OnDelta(delta); });
    driver.AddHook(platform::FramePhase::Render, [this] { AfterFrame(); });
}

// The generator is seeded at the same event as in playback, so both draw the same numbers from
// here on. Without a seed source the seed is 0. Frames left by an abandoned run are dropped here.
void ReplayRecorder::OnRunStarting() {
    replay.seed = drawSeed ? drawSeed() : 0;
    platform::Random::Global().Seed(replay.seed);
    replay.settings = CaptureRunSettings();
    replay.catDirection =
        main.cat != nullptr ? static_cast<std::int8_t>(main.cat->catDirection) : std::int8_t{0};
    replay.frames.clear();
    replay.endHash = 0;
    recording = true;
}

double ReplayRecorder::OnDelta(double delta) {
    // Whole microseconds, so the file holds exactly what the game was given.
    const double clamped = std::isfinite(delta) ? std::clamp(delta, 0.0, 1.0) : 0.0;
    // 0.0166667 s becomes 16667 us and the game gets 0.016667; 2.5 s is cut to 1000000 us, the
    // most Decode accepts; a NaN counts as 0. The rounding also applies outside a recording.
    const auto micros = static_cast<std::uint32_t>(std::llround(clamped * 1e6));
    if (recording) {
        if (replay.frames.size() >= Replay::kMaxFrames)
            recording = false;  // longer than a replay may be: this run is not kept
        else
            replay.frames.push_back({micros});
    }
    return static_cast<double>(micros) / 1e6;
}

// Only notes the steering and never changes it. When it is not called in a frame, the entry keeps
// Steering::None.
Steering ReplayRecorder::Filter(Steering fromInput) {
    if (recording && !replay.frames.empty())
        replay.frames.back().steering = fromInput;
    return fromInput;
}

void ReplayRecorder::AfterFrame() {
    const std::string_view top = main.states != nullptr ? main.states->CurrentStateName() : "";
    const std::string_view inner =
        main.playingStates != nullptr ? main.playingStates->CurrentStateName() : "";
    if (recording && !replay.frames.empty()) {
        ReplayFrame& frame = replay.frames.back();
        // Taps are not observed directly but read from state changes: "Playing" in the last frame
        // and "Pause" now means the run was paused in this one.
        if (inner == "Running" && lastInner != "Running" && top == "Playing")
            frame.start = true;
        if (top == "Pause" && lastTop == "Playing")
            frame.pause = true;
        if (top == "Playing" && lastTop == "Pause")
            frame.resume = true;
        // The frame that reached the result screen is already in the list, so playback covers it
        // too.
        if (top == "GameOver") {
            recording = false;
            replay.endHash = RunStateHash(main);
            // The callback gets a reference to the recorder's own replay, which the next run
            // clears; copy it to keep it.
            if (finished)
                finished(replay);
        } else if (top == "Menu") {
            recording = false;  // left for the menu: not a whole run
        }
    }
    // Updated outside a recording too, so a run's first frame is compared with the state really
    // before it.
    lastTop = top;
    lastInner = inner;
}

}  // namespace game::scene
