#pragma once
// The leaderboard screen's list: its rows are children of this object, made one under
// the other from the row template, top first. Emptying it hides the old rows at once and
// destroys them at the end of the frame, so a new showing never draws them.

#include <functional>

#include "data/ILeaderboardContent.h"
#include "platform/object/Component.h"

namespace platform {
class GameObject;
}

namespace game {

class LeaderboardContent : public platform::Component, public ILeaderboardContent {
public:
    // Makes the row with that index (0 at the top) under `parent`; null when it cannot.
    using RowTemplate = std::function<ILeaderBoardRow*(platform::GameObject& parent, int index)>;
    RowTemplate LeaderBoardRowPrefab;
    // No more rows than this are made (the screen has room for them).
    int MaxRows = 11;

    void ClearContent() override;
    ILeaderBoardRow* NewRow() override;

    int RowCount() const { return rows; }

private:
    int rows = 0;
};

}  // namespace game
