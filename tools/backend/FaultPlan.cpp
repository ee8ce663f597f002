/*
 * Maps fault names to values and hands out a planned fault call by call; one mutex guards the
 * plan, so concurrent calls cannot take the same count twice.
 */
#include "FaultPlan.h"

namespace backend {

bool ParseFault(std::string_view name, Fault& out) {
    if (name == "none")
        out = Fault::None;
    else if (name == "delay")
        out = Fault::Delay;
    else if (name == "5xx")
        out = Fault::ServerError;
    else if (name == "429")
        out = Fault::Throttle;
    else if (name == "malformed")
        out = Fault::Malformed;
    else if (name == "drop")
        out = Fault::Drop;
    else if (name == "expired")
        out = Fault::Expired;
    else
        return false;
    return true;
}

void FaultPlan::Set(Fault fault, int count, int seconds) {
    // Replaces whatever was left of the previous plan.
    std::lock_guard lock(mutex_);
    fault_ = fault;
    count_ = count;
    seconds_ = seconds;
}

Fault FaultPlan::Next(int& seconds) {
    std::lock_guard lock(mutex_);
    // With nothing planned, the caller's seconds stays untouched.
    if (fault_ == Fault::None || count_ <= 0)
        return Fault::None;
    --count_;
    seconds = seconds_;
    return fault_;
}

}  // namespace backend
