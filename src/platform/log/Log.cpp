/*
 * Sends each log line to stderr and to the registered sinks, and counts lines by level. Everything
 * goes through one process-wide LogState: its mutex guards the console logger, the console switch
 * and the sink list, while the counts are atomics that can be read without the lock. LogCapture is
 * a sink that stays registered for its whole lifetime and keeps copies of the lines for later
 * queries.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    std::shared_ptr<spdlog::logger> console;
    bool consoleEnabled = true;
    // Indexed by the numeric value of LogLevel, so every level's value must stay below 3.
    std::array<std::atomic<std::size_t>, 3> counts{};
};

LogState& State() {
    // Built on the first call, which C++ makes thread-safe, so logging also works from the
    // initialisers of other static objects.
    static LogState state;
    return state;
}

// Call with the mutex held, so that two threads cannot both create the logger: spdlog throws when
// a name is registered twice.
spdlog::logger& Console(LogState& state) {
    if (!state.console) {
        state.console = spdlog::stderr_color_mt("catrun");
        state.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    }
    return *state.console;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Counted before any output, so lines also count while the console is off and no sink is
    // registered.
    state.counts[static_cast<std::size_t>(level)].fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(state.mutex);
    if (state.consoleEnabled) {
        auto& console = Console(state);
        switch (level) {
            case LogLevel::Info:
                // The text is passed as an argument, not as the format, so braces in it are
                // printed as they are.
                console.info("{}", text);
                break;
            case LogLevel::Warning:
                console.warn("{}", text);
                break;
            case LogLevel::Error:
                console.error("{}", text);
                break;
        }
    }
    // Sinks run with the mutex held, so a sink must not call Log::Write, AddSink or RemoveSink
    // from its Write: the mutex is not recursive.
    for (LogSink* sink : state.sinks)
        sink->Write(level, text);
}

void Log::AddSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Only the pointer is kept, so the sink must be removed before it dies. A sink added twice
    // gets each line twice.
    state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Drops every entry for this sink. Because of the lock, no Write to it is still running once
    // this returns.
    std::erase(state.sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}

std::size_t Log::Count(LogLevel level) {
    return State().counts[static_cast<std::size_t>(level)].load(std::memory_order_relaxed);
}

LogCapture::LogCapture() {
    Log::AddSink(this);
}
LogCapture::~LogCapture() {
    Log::RemoveSink(this);
}

// A worker thread may still be logging while a test reads: the capture has its own lock.
void LogCapture::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // The text is copied because the view may not outlive the call.
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can walk it while other threads keep
    // logging.
    return lines_;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        if (line.level == level)
            out.push_back(line.text);
    }
    return out;
}

std::size_t LogCapture::CountContaining(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace platform
