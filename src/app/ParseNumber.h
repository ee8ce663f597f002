#pragma once
// Command-line numbers, read strictly: a whole decimal integer where an integer is meant
// ("12", "-3"; not "1.5", "0x10", "1e3", " 7" or "+7"), a finite decimal where a float is
// meant ("2", "0.25", "-1.5"; not "nan", "inf", "1e3" or "0x1p3"), and inside the range
// the option takes. Anything else is refused with a line naming the option.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace app_args {

// The argument as it may be quoted in a message: short, without control characters.
inline std::string Quoted(std::string_view text) {
    constexpr std::size_t kMax = 40;
    std::string q = "'";
    for (char c : text.substr(0, kMax))
        q += static_cast<unsigned char>(c) < ' ' || c == '\x7f' ? '?' : c;
    return q + (text.size() > kMax ? "...'" : "'");
}

inline std::string Range(std::string_view option, std::string_view kind, std::string_view lo,
                         std::string_view hi, std::string_view text) {
    return std::string(option) + ": expected " + std::string(kind) + " from " + std::string(lo) +
           " to " + std::string(hi) + ", got " + Quoted(text);
}

inline std::string Decimal(double v) {
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
}

// A whole decimal integer in [lo, hi]; false with `error` set otherwise.
inline bool ParseInteger(std::string_view option, std::string_view text, std::int64_t lo,
                         std::int64_t hi, std::int64_t& out, std::string& error) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || ec != std::errc() || ptr != end || value < lo || value > hi) {
        error = Range(option, "a whole number", std::to_string(lo), std::to_string(hi), text);
        return false;
    }
    out = value;
    return true;
}

// A seed: any whole decimal from 0 to 2^64 - 1 (a series of runs derives seeds over the
// whole range, and each must be playable alone); false with `error` set otherwise.
inline bool ParseSeed(std::string_view option, std::string_view text, std::uint64_t& out,
                      std::string& error) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || ec != std::errc() || ptr != end) {
        error = Range(option, "a whole number", "0", std::to_string(UINT64_MAX), text);
        return false;
    }
    out = value;
    return true;
}

// A finite decimal ([-]digits[.digits]) in [lo, hi]; false with `error` set otherwise.
inline bool ParseDecimal(std::string_view option, std::string_view text, double lo, double hi,
                         double& out, std::string& error) {
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    std::string_view body = text;
    if (body.starts_with('-'))
        body.remove_prefix(1);
    const std::size_t dot = body.find('.');
    const bool wellFormed = dot == std::string_view::npos
                                ? digits(body)
                                : digits(body.substr(0, dot)) && digits(body.substr(dot + 1));
    double value = 0;
    bool ok = wellFormed;
    if (ok) {
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        ok = ec == std::errc() && ptr == end && std::isfinite(value) && value >= lo && value <= hi;
    }
    if (!ok) {
        error = Range(option, "a decimal number", Decimal(lo), Decimal(hi), text);
        return false;
    }
    out = value;
    return true;
}

// The frames a run of `seconds` takes at `rate` frames a second: at least one (a frame count
// of 0 means "until quit" to the game loop, and a run asked to last a moment must end).
inline std::uint64_t FramesFor(double seconds, int rate) {
    const double frames = seconds * rate;
    return frames >= 1.0 ? static_cast<std::uint64_t>(frames) : 1u;
}

}  // namespace app_args
