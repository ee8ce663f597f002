#pragma once
// The menu chrome as the run states use it: GameActive() fades the menu background out and
// keeps the mute button, for the screens of a running game.

namespace game {

class IMainMenu {
public:
    virtual ~IMainMenu() = default;
    virtual void GameActive() = 0;
};

}  // namespace game
