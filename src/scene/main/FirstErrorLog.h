#pragma once
// Keeps the first error line logged while it exists, so a runner can name what went wrong
// even with the console silenced. Holds one line whatever is logged (no growth per frame).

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

    // Empty while no error was logged.
    std::string First() const;

    void Write(platform::LogLevel level, std::string_view text) override;

private:
    mutable std::mutex mutex_;
    std::string first_;
};

}  // namespace game::scene
