#pragma once
// The reward dialog: a localized caption and message (blank codes show nothing), an icon
// shown only when given, and a close control. Closing reports Ok to its listeners once and
// destroys the dialog; a second tap while it closes does nothing.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/UiImage.h"
#include "ui/INotificationDialog.h"

namespace game {

class NotificationDialog : public platform::Component, public INotificationDialog {
public:
    platform::Handle<platform::LocalizedText> CaptionArg;
    platform::Handle<platform::LocalizedText> MessageArg;
    platform::Handle<platform::UiImage> MessageIcon;

    void ShowDialog(platform::SpritePtr icon, std::string_view messageCode,
                    std::string_view captionCode,
                    std::function<void(MessageBoxResult)> callback) override;
    void CloseDialogClick();
    void AddResultHandler(std::function<void(MessageBoxResult)> handler);
    bool Closing() const { return closing; }

private:
    std::vector<std::function<void(MessageBoxResult)>> OnGetDialogResult;
    bool closing = false;
};

}  // namespace game
