#pragma once
// The end of a pickup's "consumed" clip: its animation event "ConsumedEvent" stops the
// animator and clears the picture, so nothing of the pickup is left to see. (The pickup puts
// the picture back when it is spawned again.)

#include "platform/object/Component.h"

namespace game {

class ConsumedHandler : public platform::Component {
public:
    void ConsumedEvent();

protected:
    void OnCreate() override;
};

}  // namespace game
