/*
 * Fills the dialog's widgets from phrase codes and keeps a list of result handlers until the
 * dialog is closed. A callback given to ShowDialog joins that list, so showing again adds to the
 * earlier handlers and does not replace them.
 */
#include "ui/NotificationDialog.h"

#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "ui/DeveloperNumber.h"

namespace game {
namespace {

void ShowPhrase(platform::LocalizedText* text, std::string_view code) {
    if (text == nullptr)
        return;
    text->SetPhrase(DeveloperNumber::Trim(code).empty() ? std::string_view() : code);
    text->Refresh();
}

}  // namespace

void NotificationDialog::ShowDialog(platform::SpritePtr icon, std::string_view messageCode,
                                    std::string_view captionCode,
                                    std::function<void(MessageBoxResult)> callback) {
    ShowPhrase(CaptionArg.Get(), captionCode);
    ShowPhrase(MessageArg.Get(), messageCode);
    if (platform::UiImage* i = MessageIcon.Get()) {
        // Tested before the move below, after which icon no longer tells whether a picture was
        // given.
        i->SetEnabled(icon != nullptr);
        i->sprite = std::move(icon);
    }
    if (callback)
        AddResultHandler(std::move(callback));
}

void NotificationDialog::AddResultHandler(std::function<void(MessageBoxResult)> handler) {
    OnGetDialogResult.push_back(std::move(handler));
}

void NotificationDialog::CloseDialogClick() {
    if (closing)
        return;
    closing = true;
    // The list is taken out of the member first, so a handler that adds another does not alter the
    // list being walked; the one added is not called.
    const auto handlers = std::move(OnGetDialogResult);
    OnGetDialogResult.clear();
    for (const auto& h : handlers)
        h(MessageBoxResult::Ok);
    scene().Destroy(gameObject());
}

}  // namespace game
