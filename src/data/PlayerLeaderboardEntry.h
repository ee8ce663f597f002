#pragma once
// One row of a leaderboard answer with the parts of the player's profile the game asks
// for. Every text here comes from another player: outside input, shown only as plain text.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct LinkedPlatformAccountModel {
    std::string Platform;
    std::string Username;
};

struct PlayerProfileModel {
    std::string DisplayName;
    std::string AvatarUrl;
    std::vector<LinkedPlatformAccountModel> LinkedAccounts;
};

struct PlayerLeaderboardEntry {
    std::string PlayFabId;
    std::int32_t Position = 0;  // from 0
    std::int32_t StatValue = 0;
    bool HasProfile = false;
    PlayerProfileModel Profile;
};

}  // namespace game
