#pragma once
// Turns one message identifier into a scene-bound callback list. A message that arrives
// while the object is inactive is remembered and answered once when it is enabled again,
// however many arrived meanwhile.

#include <cstdint>

#include "core/BaseMessage.h"
#include "platform/bus/Subscription.h"
#include "platform/events/CallbackList.h"
#include "platform/object/Component.h"

namespace game {

class GameEventListener : public platform::Component {
public:
    std::int32_t GameEventCode = 0;
    platform::PlainEvent OnEventTriggered;

    bool Triggered() const { return triggered; }
    void OnEvent(const BaseMessage& message);

protected:
    // Subscribes before the first frame; the subscription lasts as long as the component.
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Run();

    bool triggered = false;
    platform::Subscription subscription;
};

}  // namespace game
