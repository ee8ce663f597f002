#pragma once
// Marks an open window for the back key (core/BackKey.h): while this component is enabled
// (its object shown) the window counts as open, and the back key invokes OnBack to close
// it, as the window's own close control does.

#include "platform/events/CallbackList.h"
#include "platform/object/Component.h"

namespace game {

class BackKeyTarget : public platform::Component {
public:
    platform::PlainEvent OnBack;

protected:
    void OnEnable() override;
    void OnUpdate() override;  // routes the key in a frame where no screen asks for it
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace game
