#pragma once
// The scrolling container of the leaderboard screen: emptied before a showing, given one
// new row per entry in order.

namespace game {

class ILeaderBoardRow;

class ILeaderboardContent {
public:
    virtual ~ILeaderboardContent() = default;
    virtual void ClearContent() = 0;
    // A new row at the bottom; null when there is no row template.
    virtual ILeaderBoardRow* NewRow() = 0;
};

}  // namespace game
