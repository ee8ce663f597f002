#pragma once
// Reward dialogs from message 102 (a MessageBoxStruct): each is made by DialogPrefab under
// CanvasParent and may stay open while others open above it. Each dialog's own result
// callback runs once, when that dialog closes, with this manager as the sender; a payload
// of another type, and a template that is unset or makes no dialog, are logged and dropped.

#include <functional>

#include "core/MessageBoxStruct.h"
#include "platform/bus/MessageBus.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class INotificationDialog;

class NotificationManager : public platform::Component {
public:
    // Builds one dialog under the parent and hands back the object and its dialog.
    using Template = std::function<INotificationDialog*(platform::GameObject& parent)>;

    platform::Handle<platform::GameObject> CanvasParent;
    Template DialogPrefab;

    void ShowMessage(const MessageBoxStruct& data);
    void CloseDialogClick(MessageBoxResult result, const MessageBoxResultCallback& callback);
    const MessageBoxStruct& CurrentData() const { return currentData; }

protected:
    void OnCreate() override;

private:
    MessageBoxStruct currentData;
    platform::Subscription subscription;
};

}  // namespace game
