#pragma once
// The game's clocks, as the frame driver advanced them at the start of the current frame.
//
//   DeltaTime()          scaled frame time: UnscaledDeltaTime() x TimeScale()
//   UnscaledDeltaTime()  real frame time, capped at MaxDeltaTime() after a stall
//   GameTime()           sum of scaled frame times since start (stands still at scale 0)
//   RealTime()           real seconds since start (not capped, not scaled)
//   FixedStep()          the fixed step of the headless runner and of fixed-step clocks
//   TimeScale()          the global time scale; 0 freezes everything that follows scaled time
// Main thread only. Values are constant during a frame.

#include <cstdint>

namespace platform {

class Time {
public:
    static float DeltaTime() { return deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static double GameTime() { return gameTime_; }
    static double RealTime() { return realTime_; }
    static float FixedStep() { return fixedStep_; }
    static float TimeScale() { return timeScale_; }
    static std::uint64_t FrameCount() { return frameCount_; }
    static float MaxDeltaTime() { return maxDeltaTime_; }

    // Takes effect for the next frame's scaled delta. Negative or non-finite values are
    // clamped to 0 (the world cannot run backwards).
    static void SetTimeScale(float scale);
    static void SetFixedStep(float step);

    // Called by the frame driver at the start of every frame with the real time elapsed
    // since the previous frame.
    static void BeginFrame(double realDelta);
    // Back to the state of a fresh process (tests, a new scene run).
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double gameTime_ = 0.0;
    static inline double realTime_ = 0.0;
    static inline float fixedStep_ = 1.0f / 60.0f;
    static inline float timeScale_ = 1.0f;
    static inline std::uint64_t frameCount_ = 0;
    static inline float maxDeltaTime_ = 1.0f / 3.0f;
};

}  // namespace platform
