#pragma once
// The profile window ("Profile"): entering it presses the first tab, so the window opens
// on its first page; closing goes back to "Main".

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"

namespace game {

class ProfileStateLogic : public platform::Component {
public:
    platform::Handle<platform::Button> firstTab;
    platform::Handle<platform::GameObject> windowVisuals;  // shown while the state is active

    void OnWindowClose();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
