#pragma once
// Where frame times come from: the real clock for the game, a fixed step for headless runs
// and tests (a run is then repeatable from its seed).

#include <chrono>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds elapsed since the previous call (the first call returns 0 for a real clock).
    virtual double NextFrameDelta() = 0;
};

class RealClock final : public Clock {
public:
    double NextFrameDelta() override;

private:
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextFrameDelta() override { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
};

}  // namespace platform
