/*
 * Converts between the system clock, day counts and their stored text.
 */
#include "progression/OleDate.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace game {
namespace {

// 1 January 1970 as an OLE date.
constexpr double kUnixEpoch = 25569.0;
constexpr double kSecondsPerDay = 86400.0;

}  // namespace

double OleDate::Now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // Half a day after the Unix epoch, 43200 seconds, gives 25569.5.
    return kUnixEpoch + std::chrono::duration<double>(since).count() / kSecondsPerDay;
}

std::string OleDate::ToText(double date) {
    // to_chars ignores the locale and gives the shortest text that reads back the same.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, date);
    // Parse reads this "0" as zero, which the task manager treats as no date.
    if (ec != std::errc())
        return "0";
    std::string text(buffer, end);
    // A whole number gets a fraction: 45000 is written as "45000.0".
    if (text.find_first_of(".eE") == std::string::npos && text.find("inf") == std::string::npos &&
        text.find("nan") == std::string::npos)
        text += ".0";
    return text;
}

std::optional<double> OleDate::Parse(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 40)
        return std::nullopt;
    std::string copy(text);
    // "45000,5" reads as 45000.5, but "1,234.5" turns into "1.234.5" and is refused below for its
    // unread rest.
    for (char& c : copy) {
        if (c == ',')
            c = '.';
    }
    double value = 0.0;
    const char* first = copy.data();
    const char* last = copy.data() + copy.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars accepts "inf" and "nan", so finiteness needs its own test.
    if (ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace game
