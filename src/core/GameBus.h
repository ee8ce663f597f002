#pragma once
// The game's one message bus. Every component publishes and subscribes here.

#include "core/BaseMessage.h"
#include "platform/bus/MessageBus.h"

namespace game {

using MessageBus = platform::MessageBus<BaseMessage>;

class GameBus {
public:
    static MessageBus& Instance();

    static void Publish(const BaseMessage& message) { Instance().Publish(message); }
    static void Publish(platform::Component* sender, std::int32_t id, std::any data = {}) {
        Instance().Publish(BaseMessage::Create(sender, id, std::move(data)));
    }
    // Messages with exactly this identifier.
    [[nodiscard]] static platform::Subscription SubscribeTo(std::int32_t id,
                                                            MessageBus::Handler handler);
};

}  // namespace game
