#pragma once
// The headless runner's player. It taps through the menu and the idle state, and while
// running it keeps a finger on the screen and moves it to the half that steers the cat
// toward the exit door of the room it is in, so it alternates sides all the time; at each
// fork it takes the other branch than at the fork before, and it follows every turn.

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace platform {
class ScriptedInput;
}

namespace game {
class Room;
}

namespace game::scene {

struct MainScene;

class ScriptedPlayer : public platform::Component {
public:
    platform::ScriptedInput* input = nullptr;
    const MainScene* main = nullptr;

protected:
    void OnUpdate() override;

private:
    void Tap();
    void Steer();
    void Release();

    platform::Handle<Room> lastFork;
    bool takeLeft = false;
    bool held = false;
};

}  // namespace game::scene
