#include "ui/PopupMessageSystem.h"

#include "core/BaseMessage.h"
#include "core/GameBus.h"
#include "core/MessageBoxData.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "ui/PopupMessage.h"

namespace game {

void PopupMessageSystem::OnCreate() {
    disposables = GameBus::SubscribeTo(BaseMessage::MSGPopupMessage, [this](const BaseMessage& m) {
        const auto* data = m.DataAs<std::shared_ptr<MessageBoxData>>();
        if (data == nullptr || !*data) {
            platform::Log::Warning("Popup message without a MessageBoxData: dropped");
            return;
        }
        AddMessageToQueue((*data)->Icon, (*data)->Text);
    });
}

void PopupMessageSystem::OnDestroy() {
    disposables = {};
}

void PopupMessageSystem::AddMessageToQueue(platform::SpritePtr icon, std::string messageText) {
    MessageBoxStruct entry;
    entry.Icon = std::move(icon);
    entry.MesageCode = std::move(messageText);
    MessageQueue.push_back(std::move(entry));
    ShowNextMessage();
}

void PopupMessageSystem::ShowNextMessage() {
    if (MessageQueue.empty())
        return;
    const MessageBoxStruct entry = std::move(MessageQueue.front());
    MessageQueue.pop_front();
    ShowMessage(entry);
}

void PopupMessageSystem::ShowMessage(const MessageBoxStruct& entry) {
    platform::GameObject* parent = MessageParent.Get();
    if (!PopupMessagePrefab || parent == nullptr) {
        platform::Log::Error("Popup message template or parent is not set");
        return;
    }
    platform::GameObject* banner = PopupMessagePrefab(*parent);
    PopupMessage* popup = banner != nullptr ? banner->GetComponent<PopupMessage>() : nullptr;
    if (popup == nullptr) {
        platform::Log::Error("Popup message template makes no PopupMessage");
        if (banner != nullptr)
            scene().Destroy(*banner);
        return;
    }
    const platform::Handle<PopupMessageSystem> self(this);
    popup->ShowMessage(entry.Icon, entry.MesageCode, MessageShowTime, [self] {
        if (PopupMessageSystem* s = self.Get())
            s->OnMessageEnd();
    });
}

}  // namespace game
