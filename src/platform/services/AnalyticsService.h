#pragma once
// The engine's analytics service: each standard event becomes one line of compact JSON
// ({"event":"game_start","time":...,"params":{...}}) appended to a file, by default
// "analytics.jsonl" in the user's data folder. Without a file (none set, or it cannot be
// opened) events are dropped after one warning. Main thread only.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue, std::less<>>;

class AnalyticsService {
public:
    static AnalyticsService& Current();

    // Appends to this file from now on (its folder must exist); empty stops writing.
    void SetFile(const std::filesystem::path& file);
    const std::filesystem::path& File() const { return file_; }

    void SendEvent(std::string_view name, const AnalyticsParameters& parameters);
    std::uint64_t EventsSent() const { return sent_; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    bool warned_ = false;
    std::uint64_t sent_ = 0;
};

}  // namespace platform
