#pragma once
// The menu's main page ("Main"): shown while its state is active; the profile button goes
// to the profile window ("Profile").

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class MainMenuStateLogic : public platform::Component {
public:
    platform::Handle<platform::GameObject> menuScreenVisuals;  // optional

    void OnProfileMenu();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
