#pragma once
// Banners from message 101 (a MessageBoxData: icon and plain text): each is shown as it
// arrives, so banners arriving together are on screen together; the queue only holds an
// entry between its arrival and its display. The banner is made by PopupMessagePrefab
// under MessageParent; a template that is unset or makes no PopupMessage, and a payload
// of another type, are logged and dropped.

#include <deque>
#include <functional>
#include <string>

#include "core/MessageBoxStruct.h"
#include "platform/bus/MessageBus.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Sprite.h"

namespace game {

class PopupMessageSystem : public platform::Component {
public:
    // Builds one banner under the parent (inactive or not); its PopupMessage shows it.
    using Template = std::function<platform::GameObject*(platform::GameObject& parent)>;

    float MessageShowTime = 3.0f;
    Template PopupMessagePrefab;
    platform::Handle<platform::GameObject> MessageParent;

    void AddMessageToQueue(platform::SpritePtr icon, std::string messageText);
    void ShowNextMessage();
    void ShowMessage(const MessageBoxStruct& entry);
    void OnMessageEnd() { ShowNextMessage(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::deque<MessageBoxStruct> MessageQueue;
    platform::Subscription disposables;
};

}  // namespace game
