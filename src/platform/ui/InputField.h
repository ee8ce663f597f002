#pragma once
// A one-line text entry. A click focuses it; while focused, typed text (UTF-8 from the
// keyboard or an on-screen keyboard) is appended, Backspace removes the last character and
// Return ends the edit; a press elsewhere ends it too. The shown text goes to textComponent,
// and the placeholder shows while the field is empty.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/events/Event.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Text.h"

namespace platform {

class InputField : public Component, public PointerHandler {
public:
    Event<std::string_view> onValueChanged;
    Event<std::string_view> onEndEdit;
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    std::size_t characterLimit = 0;  // in characters (code points); 0 = no limit
    bool interactable = true;

    const std::string& GetText() const { return text_; }
    // Sets the text (cut to the limit; invalid UTF-8 and control characters dropped).
    void SetText(std::string_view text);
    bool IsFocused() const { return focused_; }

    // Editing, as the UI event system forwards keyboard input to the focused field.
    void InsertText(std::string_view utf8);
    void Backspace();
    void Submit();
    void Focus();
    void Unfocus();

    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace platform
