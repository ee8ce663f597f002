#include "scene/main/FirstErrorLog.h"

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

void FirstErrorLog::Write(platform::LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    if (level == platform::LogLevel::Error && first_.empty())
        first_.assign(text);
}

}  // namespace game::scene
