#pragma once
// The answer of a leaderboard read (top rows or around a player), entries in the order
// the backend sent them; entries that could not be read are left out.

#include <vector>

#include "data/PlayerLeaderboardEntry.h"

namespace game {

struct GetLeaderboardResult {
    std::vector<PlayerLeaderboardEntry> Leaderboard;
};

}  // namespace game
