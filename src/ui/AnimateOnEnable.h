#pragma once
// Fires TriggerName on its object's animator whenever it is enabled, so a picture plays its
// entrance each time its screen comes up. The animator is looked up once and kept.

#include <string>

#include "platform/anim/Animator.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class AnimateOnEnable : public platform::Component {
public:
    std::string TriggerName;

protected:
    void OnEnable() override;

private:
    platform::Handle<platform::Animator> anim;
    bool lookedUp = false;
};

}  // namespace game
