/*
 * Turns a phrase name and its arguments into the string of the Text beside it. The setters store
 * their value and refresh only while the component is active; OnEnable refreshes too, so changes
 * made while disabled appear then. localization_ is the chosen source, while listeningTo_ is the
 * one holding the subscription.
 */
#include "platform/ui/LocalizedText.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Text.h"

namespace platform {

void LocalizedText::SetPhrase(std::string_view phraseName) {
    if (phrase_ == phraseName)
        return;
    phrase_.assign(phraseName);
    if (IsActiveAndEnabled())
        Refresh();
}

void LocalizedText::SetArguments(std::span<const std::string> arguments) {
    arguments_.assign(arguments.begin(), arguments.end());
    if (IsActiveAndEnabled())
        Refresh();
}

void LocalizedText::SetArgument(std::size_t index, std::string_view value) {
    // The bounds test matters for empty values: setting argument 0 to "" on an empty list still
    // grows it, which switches Refresh from the plain phrase to Format.
    if (index < arguments_.size() && arguments_[index] == value)
        return;
    if (index >= arguments_.size())
        arguments_.resize(index + 1);
    arguments_[index].assign(value);
    if (IsActiveAndEnabled())
        Refresh();
}

void LocalizedText::Refresh() {
    Text* text = gameObject().GetComponent<Text>();
    if (text == nullptr) {
        if (!warnedNoText_)
            Log::Error("LocalizedText on " + gameObject().Name() + ": no Text to show it in");
        warnedNoText_ = true;
        return;
    }
    if (phrase_.empty()) {
        text->SetText("");
        return;
    }
    // A phrase without arguments is shown as written: nothing of it is taken for a mark.
    text->SetText(arguments_.empty() ? Tables().Phrase(phrase_)
                                     : Tables().Format(phrase_, arguments_));
}

void LocalizedText::SetLocalization(Localization& localization) {
    localization_ = &localization;
    // While not listening, the choice is only stored, and Listen picks it up on enable.
    if (listeningTo_ != nullptr && listeningTo_ != &localization) {
        StopListening();
        Listen();
        Refresh();
    }
}

void LocalizedText::Listen() {
    if (listeningTo_ != nullptr)
        return;
    // Remembered because SetLocalization changes what Tables() returns before the listener is
    // removed from the old tables.
    listeningTo_ = &Tables();
    listener_ = listeningTo_->AddLanguageListener([this](std::string_view) { Refresh(); });
}

void LocalizedText::OnEnable() {
    Listen();
    Refresh();
}

void LocalizedText::StopListening() {
    if (listeningTo_ != nullptr)
        listeningTo_->RemoveLanguageListener(listener_);
    listeningTo_ = nullptr;
    listener_ = LanguageListenerId::None;
}

void LocalizedText::OnDisable() {
    StopListening();
}

void LocalizedText::OnDestroy() {
    // Does nothing if OnDisable already unsubscribed; the listener captures this and must not
    // outlive it.
    StopListening();
}

}  // namespace platform
