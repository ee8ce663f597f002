#pragma once
// The one message type of the game's message bus: who sent it, what it is (the identifier
// table lives with the classes that own each range) and an untyped payload.
//
// Payloads by kind: integers and value records travel as copies in `data`
// (std::any of int, MessageBoxStruct, ...); reference payloads as shared pointers
// (std::shared_ptr<MessageBoxData>); texts as std::string. `sender` is valid for the
// duration of the delivery only: a subscriber that keeps it takes a platform::Handle.

#include <any>
#include <cstdint>
#include <string>

#include "core/MessageBoxData.h"
#include "core/MessageBoxStruct.h"

namespace platform {
class Component;
}

namespace game {

struct BaseMessage {
    static constexpr std::int32_t MSGPopupMessage = 101;
    static constexpr std::int32_t MSGNotificationDialog = 102;

    platform::Component* sender = nullptr;
    std::int32_t id = 0;
    std::any data;

    static BaseMessage Create(platform::Component* sender, std::int32_t id, std::any data = {});
    // Popup form (id 101): the payload is a new MessageBoxData.
    static BaseMessage CreateMessageBox(platform::Component* sender, std::int32_t id,
                                        platform::SpritePtr icon, std::string text);
    // Dialog form (id 102): the payload is a MessageBoxStruct.
    static BaseMessage CreateMessageBox(platform::Component* sender, std::int32_t id,
                                        platform::SpritePtr icon, std::string messageCode,
                                        std::string captionCode, MessageBoxResultCallback callback);

    // The payload as T when it holds one, else null.
    template <class T>
    const T* DataAs() const {
        return std::any_cast<T>(&data);
    }
};

}  // namespace game
