/*
 * Keeps the edited string and mirrors it into the label and placeholder. InsertText and Backspace
 * change text_, then call Show, then raise onValueChanged, so a listener finds the widgets already
 * up to date. Focus lives in two places, focused_ here and the focused field in UiEventSystem, and
 * Unfocus clears both before it raises onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/UiEventSystem.h"

namespace platform {
namespace {

// Length of the UTF-8 sequence starting with this byte; 0 when it cannot start one.
std::size_t SequenceLength(unsigned char c) {
    if (c < 0x80)
        return 1;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
    if ((c & 0xE0) == 0xC0)
        return c >= 0xC2 ? 2 : 0;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return c <= 0xF4 ? 4 : 0;
    return 0;
}

std::size_t CountCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

}  // namespace

void InputField::OnCreate() {
    Show();
}

void InputField::OnDisable() {
    Unfocus();
}

void InputField::SetText(std::string_view text) {
    text_.clear();
    InsertText(text);
    // InsertText reports only when it appended something, so an empty text is shown and announced
    // here.
    if (text.empty()) {
        Show();
        onValueChanged.Raise(text_);
    }
}

void InputField::InsertText(std::string_view utf8) {
    const std::size_t before = text_.size();
    std::size_t count = CountCodePoints(text_);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = SequenceLength(lead);
        bool valid = len > 0 && i + len <= utf8.size();
        for (std::size_t k = 1; valid && k < len; ++k) {
            valid = (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
        }
        if (!valid) {
            // Advancing by one byte, not by len, keeps what follows: C3 41 loses C3 but still
            // yields "A".
            ++i;  // skip a broken byte
            continue;
        }
        const bool control = len == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) {
            if (characterLimit != 0 && count >= characterLimit)
                break;
            text_.append(utf8.substr(i, len));
            ++count;
        }
        i += len;
    }
    if (text_.size() != before) {
        Show();
        onValueChanged.Raise(text_);
    }
}

void InputField::Backspace() {
    if (text_.empty())
        return;
    // Steps back over continuation bytes to the lead byte: for 61 C3 A9, end goes from 2 to 1 and
    // 61 remains.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        --end;
    text_.erase(end);
    Show();
    onValueChanged.Raise(text_);
}

void InputField::Submit() {
    Unfocus();
}

void InputField::Focus() {
    if (!interactable || focused_)
        return;
    focused_ = true;
    UiEventSystem::SetFocused(this);
}

void InputField::Unfocus() {
    if (!focused_)
        return;
    // Cleared first because SetFocused(nullptr) calls Unfocus on this field again; that nested
    // call must return at once.
    focused_ = false;
    UiEventSystem::SetFocused(nullptr);
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    Focus();
}

void InputField::Show() {
    if (Text* t = textComponent.Get())
        t->SetText(text_);
    if (Text* p = placeholder.Get())
        p->SetEnabled(text_.empty());
}

}  // namespace platform
