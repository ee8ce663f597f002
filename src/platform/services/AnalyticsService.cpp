/*
 * Writes each event as one JSON line to a stream opened for appending, and flushes it at once so
 * that finished lines do not wait in the stream's buffer. SetFile has to open a file first; until
 * then SendEvent drops events without counting them.
 */
#include "platform/services/AnalyticsService.h"

#include <chrono>

#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"

namespace platform {

AnalyticsService& AnalyticsService::Current() {
    static AnalyticsService service;
    return service;
}

void AnalyticsService::SetFile(const std::filesystem::path& file) {
    out_.close();
    // Closing a stream that has no open file sets its fail bit, which is reset here.
    out_.clear();
    file_ = file;
    warned_ = false;
    if (!file.empty())
        out_.open(file, std::ios::app | std::ios::binary);
}

void AnalyticsService::SendEvent(std::string_view name, const AnalyticsParameters& parameters) {
    if (!out_.is_open()) {
        // With no path set the drop is silent; SetFile arms the warning again.
        if (!warned_ && !file_.empty())
            Log::Warning("Analytics: cannot write " + file_.string() + "; events are dropped");
        warned_ = true;
        return;
    }
    JsonWriter w;
    w.BeginObject();
    w.Key("event");
    w.String(name);
    w.Key("time");
    w.Int(std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::system_clock::now().time_since_epoch())
              .count());
    w.Key("params");
    w.BeginObject();
    for (const auto& [key, value] : parameters) {
        w.Key(key);
        if (const auto* s = std::get_if<std::string>(&value))
            w.String(*s);
        else if (const auto* i = std::get_if<std::int64_t>(&value))
            w.Int(*i);
        else
            w.Double(std::get<double>(value));
    }
    w.EndObject();
    w.EndObject();
    out_ << w.Text() << '\n';
    out_.flush();
    ++sent_;
}

}  // namespace platform
