/*
 * Builds messages by value; both message box forms end in Create and differ in the payload they
 * wrap. The identifier is passed on as given, so the caller has to pick the one that fits the
 * payload.
 */
#include "core/BaseMessage.h"

namespace game {

BaseMessage BaseMessage::Create(platform::Component* sender, std::int32_t id, std::any data) {
    return BaseMessage{sender, id, std::move(data)};
}

BaseMessage BaseMessage::CreateMessageBox(platform::Component* sender, std::int32_t id,
                                          platform::SpritePtr icon, std::string text) {
    return Create(sender, id, MessageBoxData::Create(std::move(icon), std::move(text)));
}

BaseMessage BaseMessage::CreateMessageBox(platform::Component* sender, std::int32_t id,
                                          platform::SpritePtr icon, std::string messageCode,
                                          std::string captionCode,
                                          MessageBoxResultCallback callback) {
    // std::any matches the exact stored type, so a subscriber has to ask DataAs for
    // MessageBoxStruct here; asking for any other type gives null.
    return Create(sender, id,
                  MessageBoxStruct{std::move(icon), std::move(messageCode), std::move(captionCode),
                                   std::move(callback)});
}

}  // namespace game
