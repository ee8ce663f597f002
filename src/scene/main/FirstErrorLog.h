#pragma once
// Keeps the first error line logged while it exists, so a runner can name what went wrong
// even with the console silenced. The lines of a failed backend call are kept apart (the
// first error report of one): a session without the backend is still a sound session.
// Holds two lines whatever is logged (no growth per frame).

#include <mutex>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace game::scene {

class FirstErrorLog final : public platform::LogSink {
public:
    FirstErrorLog();
    ~FirstErrorLog() override;
    FirstErrorLog(const FirstErrorLog&) = delete;
    FirstErrorLog& operator=(const FirstErrorLog&) = delete;

    // The game's own first error; empty while none was logged.
    std::string First() const;
    // The error report of the first failed backend call; empty while none failed.
    std::string FirstBackendFailure() const;

    void Write(platform::LogLevel level, std::string_view text) override;

private:
    mutable std::mutex mutex_;
    std::string first_;
    std::string firstBackend_;
};

}  // namespace game::scene
