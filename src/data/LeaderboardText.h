#pragma once
// How leaderboard values read on screen. Other players' names are outside input: shown
// as plain text, stripped of control characters and broken UTF-8, capped in length.

#include <string>
#include <string_view>

#include "data/PlayerLeaderboardEntry.h"

namespace game {

class LeaderboardText {
public:
    static constexpr std::size_t kMaxNameCharacters = 25;
    static constexpr std::string_view kDefaultName = "Player";

    // "MM:SS" with whole minutes: 59 -> "00:59", 3725 -> "62:05"; negative reads 00:00.
    static std::string Time(int seconds);
    // The trimmed user name of the first linked account that has a non-blank one, else
    // the display name; cleaned, and kDefaultName when nothing readable is left.
    static std::string DisplayName(const PlayerProfileModel& profile);
    static std::string CleanName(std::string_view raw);
    // Outside text made safe to show or log: control characters become spaces, broken
    // UTF-8 is dropped, at most maxCharacters characters, trimmed.
    static std::string CleanText(std::string_view raw, std::size_t maxCharacters);
};

}  // namespace game
