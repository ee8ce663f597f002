#pragma once
// The start-up load of the player's data, on the data manager's object: the store's list,
// the local data (coins and items through 1014, then cosmetics and progress), the flag and
// messages that tell the rest of the game (1006, 1007), the day's tasks, and finally 1011
// (the controller is initialized) and the switch to the menu.
//
// MSGPlayerDataLoaded tells listeners created later to set up at once; it is cleared when
// this component goes, so a new scene waits for its own load.

#include <string>

#include "platform/object/Component.h"

namespace platform {
class StateMachine;
}

namespace game {

class GetPlayerDataStateLogic : public platform::Component {
public:
    static inline bool MSGPlayerDataLoaded = false;

    // The state the machine switches to at the end ("Menu").
    std::string nextState = "Menu";

    // Runs the whole load; `machine` (may be null) is switched to nextState at the end.
    void Load(platform::StateMachine* machine);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace game
