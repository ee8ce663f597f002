#pragma once
// The leaderboard screen ("Leaderboard"), a page of the menu: shown while its state is
// active. Leaving it in any way closes the board, so the next visit asks the backend
// again instead of showing the times of an earlier one; closing goes back to "Main".

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class GameController;
class LeaderboardInterface;

class LeaderboardStateLogic : public platform::Component {
public:
    platform::Handle<platform::GameObject> menuScreenVisuals;
    platform::Handle<LeaderboardInterface> leaderboard;

    void OnWindowClose();

    GameController* Controller() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Handle<GameController> gc;
};

}  // namespace game
