#pragma once
// One row of the leaderboard screen, as the screen's row template implements it.

#include <string>

#include "data/SkinSetServerStruct.h"

namespace game {

class ILeaderBoardRow {
public:
    virtual ~ILeaderBoardRow() = default;
    // position from 1; the name is plain text already cleaned (LeaderboardText); score in
    // seconds (LeaderboardText::Time formats it).
    virtual void SetData(int position, const std::string& displayName, int score,
                         const SkinSetServerStruct& skins, bool highlight) = 0;
};

}  // namespace game
