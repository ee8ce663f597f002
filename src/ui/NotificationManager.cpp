/*
 * Turns a bus message into an open dialog and carries the answer back to the sender. The
 * subscription made in OnCreate hands each payload to ShowMessage, which has a dialog built and
 * gives it a closure with this manager's handle and the sender's callback. Closing the dialog runs
 * that closure, which ends in CloseDialogClick.
 */
#include "ui/NotificationManager.h"

#include "core/BaseMessage.h"
#include "core/GameBus.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "ui/INotificationDialog.h"

namespace game {

void NotificationManager::OnCreate() {
    subscription =
        GameBus::SubscribeTo(BaseMessage::MSGNotificationDialog, [this](const BaseMessage& m) {
            const auto* data = m.DataAs<MessageBoxStruct>();
            if (data == nullptr) {
                platform::Log::Warning("Notification message without a MessageBoxStruct: dropped");
                return;
            }
            ShowMessage(*data);
        });
    platform::Log::Info("InitializeNotification system");
}

void NotificationManager::ShowMessage(const MessageBoxStruct& data) {
    platform::Log::Info("Show notification message");
    // Set before the checks below, so CurrentData also reports a message for which no dialog could
    // be made.
    currentData = data;
    platform::GameObject* parent = CanvasParent.Get();
    if (!DialogPrefab || parent == nullptr) {
        platform::Log::Error("Notification dialog prefab is nor set!");
        return;
    }
    INotificationDialog* dialog = DialogPrefab(*parent);
    if (dialog == nullptr) {
        platform::Log::Error("Notification dialog prefab is nor set!");
        return;
    }
    // The callback travels with its own dialog, so closing one dialog answers only its
    // sender, once.
    const platform::Handle<NotificationManager> self(this);
    dialog->ShowDialog(data.Icon, data.MesageCode, data.CaptionCode,
                       [self, callback = data.CallBack](MessageBoxResult result) {
                           // The dialog can outlive the manager, hence the handle: if the manager
                           // is gone when the dialog closes, the sender's callback is not run.
                           if (NotificationManager* m = self.Get())
                               m->CloseDialogClick(result, callback);
                       });
}

void NotificationManager::CloseDialogClick(MessageBoxResult result,
                                           const MessageBoxResultCallback& callback) {
    if (callback)
        callback(this, result);
}

}  // namespace game
