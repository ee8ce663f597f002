#pragma once
// The one logger of the game and the engine layer: plain text lines at three levels.
//
// Lines go to the console (through spdlog, inside the .cpp) and to every registered
// sink. Tests register a LogCapture to read the lines. Safe to call from any thread:
// the engine's worker threads log too.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    // Called with the logger's lock held: a sink must not log.
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);

    // The console copy can be silenced (benchmarks, noisy tests); sinks still get every line.
    static void SetConsoleEnabled(bool enabled);

    // Number of lines written at a level since start-up (the headless runner reports errors).
    static std::size_t Count(LogLevel level);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// Captures every line written while it exists. Registered on construction.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    std::vector<LogLine> Lines() const;
    // Lines at a level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    // How many lines contain the given text (any level).
    std::size_t CountContaining(std::string_view text) const;
    bool Contains(std::string_view text) const { return CountContaining(text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace platform
