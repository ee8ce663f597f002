#pragma once
// When the next frame should start, for a loop that aims at a frame rate: frames start on
// a steady grid of deadlines one interval apart. A frame that runs late only moves the
// next deadline if it is later than one whole interval: then the grid restarts from now,
// so a stall never causes a burst of catch-up frames. Times are seconds on any steady
// clock; nothing here reads a clock or sleeps, so the loop stays testable.

namespace platform {

class FramePacer {
public:
    // -1 (or anything below 1) means the platform's default of 60.
    static int EffectiveRate(int targetFrameRate) {
        return targetFrameRate < 1 ? 60 : targetFrameRate;
    }

    void SetRate(int framesPerSecond);
    int Rate() const { return rate_; }
    double Interval() const { return 1.0 / rate_; }

    // With the display's refresh already pacing presents (vsync), waits shorter than
    // `vsyncSlack` are skipped: the present waits anyway, and a sleep that overshoots would
    // miss the refresh. The pacer still stops a driver that ignores vsync from racing.
    void SetVsyncPaced(bool paced) { vsyncPaced_ = paced; }
    bool VsyncPaced() const { return vsyncPaced_; }

    // Called when a frame is done, at time `now`: the seconds to wait before the next one
    // starts (0 when it should start at once). The first call (and the first after a rate
    // change) starts the grid at `now`.
    double WaitAfterFrame(double now);

    static constexpr double kVsyncSlack = 0.004;

private:
    int rate_ = 60;
    bool vsyncPaced_ = false;
    bool started_ = false;
    double nextDeadline_ = 0.0;
};

}  // namespace platform
