#include "platform/app/FramePacer.h"

namespace platform {

void FramePacer::SetRate(int framesPerSecond) {
    const int rate = EffectiveRate(framesPerSecond);
    if (rate != rate_) {
        rate_ = rate;
        started_ = false;  // a new grid for the new interval
    }
}

double FramePacer::WaitAfterFrame(double now) {
    const double interval = Interval();
    if (!started_) {
        // The grid starts with the frame that starts now.
        started_ = true;
        nextDeadline_ = now;
    } else {
        nextDeadline_ += interval;
        if (now > nextDeadline_ + interval)  // stalled: a fresh grid from now
            nextDeadline_ = now;
    }
    double wait = nextDeadline_ - now;
    if (wait < 0.0)
        wait = 0.0;
    if (vsyncPaced_ && wait < kVsyncSlack)
        wait = 0.0;
    return wait;
}

}  // namespace platform
