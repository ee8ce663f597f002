/*
 * Turns scores and outside names into text for the screen. DisplayName picks the source and hands
 * it to CleanName, which puts the length cap and the fallback around CleanText; CleanText walks
 * the bytes one UTF-8 sequence at a time and lets Utf8Length decide what is kept.
 */
#include "data/LeaderboardText.h"

#include <cstdio>

namespace game {
namespace {
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Length of the valid UTF-8 sequence at s[i], 0 when it is broken.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    if (b < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would exceed U+10FFFF,
    // so both fall through to 0.
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4;
    else
        return 0;
    // A sequence cut off by the end of the text is broken; this check also keeps the loop below
    // inside the view.
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    }
    return n;
}
}  // namespace

std::string LeaderboardText::Time(int seconds) {
    if (seconds < 0)
        seconds = 0;
    // Large enough for the biggest int: 2147483647 seconds reads "35791394:07", 11 characters and
    // the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string LeaderboardText::CleanName(std::string_view raw) {
    std::string name = CleanText(raw, kMaxNameCharacters);
    return name.empty() ? std::string(kDefaultName) : name;
}

std::string LeaderboardText::CleanText(std::string_view raw, std::size_t maxCharacters) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < raw.size() && characters < maxCharacters;) {
        const std::size_t n = Utf8Length(raw, i);
        // Only one byte is skipped, so decoding resumes at the very next one, and dropped bytes do
        // not use up the cap.
        if (n == 0) {
            ++i;
            continue;
        }
        const auto b = static_cast<unsigned char>(raw[i]);
        const bool control = n == 1 && (b < 0x20 || b == 0x7f);
        // C1 controls (U+0080..U+009F) are two bytes starting 0xC2 0x80..0x9F.
        const bool c1 = n == 2 && b == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0;
        if (control || c1)
            out += ' ';
        else
            out.append(raw.substr(i, n));
        // Counts code points, not bytes: a two-byte letter adds 1 here and moves i by 2. Blanks
        // trimmed at the end have been counted too.
        ++characters;
        i += n;
    }
    return std::string(Trim(out));
}

std::string LeaderboardText::DisplayName(const PlayerProfileModel& profile) {
    for (const LinkedPlatformAccountModel& account : profile.LinkedAccounts) {
        const std::string_view name = Trim(account.Username);
        if (!name.empty())
            return CleanName(name);
    }
    return CleanName(profile.DisplayName);
}

}  // namespace game
