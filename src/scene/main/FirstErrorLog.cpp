/*
 * Acts as a log sink for as long as it exists and keeps two first error lines under one mutex,
 * sorted by whether PlayfabHelper is writing a failure at that moment.
 */
#include "scene/main/FirstErrorLog.h"

#include "data/PlayfabHelper.h"

namespace game::scene {

FirstErrorLog::FirstErrorLog() {
    platform::Log::AddSink(this);
}

FirstErrorLog::~FirstErrorLog() {
    platform::Log::RemoveSink(this);
}

std::string FirstErrorLog::First() const {
    std::lock_guard lock(mutex_);
    return first_;
}

std::string FirstErrorLog::FirstBackendFailure() const {
    std::lock_guard lock(mutex_);
    return firstBackend_;
}

void FirstErrorLog::Write(platform::LogLevel level, std::string_view text) {
    if (level != platform::LogLevel::Error)
        return;
    std::lock_guard lock(mutex_);
    // The failure header is passed over, so it never takes the backend slot.
    if (!PlayfabHelper::WritingFailure()) {
        if (first_.empty())
            first_.assign(text);
    } else if (firstBackend_.empty() && text != PlayfabHelper::FailureHeader) {
        firstBackend_.assign(text);
    }
}

}  // namespace game::scene
