#pragma once
// Turns one message identifier into a scene-bound callback list while enabled. Messages
// published while it is disabled are lost.

#include <cstdint>

#include "platform/bus/Subscription.h"
#include "platform/events/CallbackList.h"
#include "platform/object/Component.h"

namespace game {

class ReactiveEventListener : public platform::Component {
public:
    std::int32_t EventID = 0;
    platform::PlainEvent Response;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription subscription;
};

}  // namespace game
