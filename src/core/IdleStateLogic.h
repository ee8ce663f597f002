#pragma once
// The idle state, the default of the "Playing" machine: the world stands still and the
// cats wait until the space key or a tap switches to "Running".

#include <memory>
#include <vector>

#include "cat/ILaserPointer.h"
#include "core/IGoButton.h"
#include "core/IMainMenu.h"
#include "core/InterfaceRef.h"
#include "platform/math/Vec2.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/Text.h"

namespace game {

class GameController;
class PlayersDB;

class IdleStateLogic : public platform::Component {
public:
    std::shared_ptr<PlayersDB> playersDB;
    InterfaceRef<ILaserPointer> laser;
    platform::Handle<platform::Text> countdownText;  // "tap to start"
    InterfaceRef<IGoButton> goButton;
    InterfaceRef<IMainMenu> mainMenu;
    std::vector<platform::Handle<platform::GameObject>> playerStartPoint;  // not read

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    static bool OnAButton(platform::Vec2 screenPoint);
    platform::Handle<GameController> gc;
};

}  // namespace game
