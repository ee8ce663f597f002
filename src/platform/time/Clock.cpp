/*
 * Measures frame times with the steady clock, which never runs backwards, so no delta comes out
 * negative.
 */
#include "platform/time/Clock.h"

namespace platform {

double RealClock::NextFrameDelta() {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0;
    }
    const std::chrono::duration<double> elapsed = now - last_;
    last_ = now;
    return elapsed.count();
}

}  // namespace platform
