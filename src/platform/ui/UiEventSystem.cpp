/*
 * Turns each update's pointer and keyboard state into calls on pointer handlers and edits of the
 * focused field. OnUpdate handles press, move and release first, then queued edits, then typed
 * text, Backspace and Return, so a press that ends an edit does so before new text arrives. Press
 * records the handler that Move and Release compare against. The edit queue, focused field and hit
 * list are static and shared, while the press state belongs to the instance.
 */
#include "platform/ui/UiEventSystem.h"


#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiImage.h"

namespace platform {
namespace {

// Typed text, or an editing key when `text` is empty (a plain struct: GCC 12 warns falsely
// about a variant of a string in optimised builds).
struct QueuedEdit {
    std::string text;
    EditKey key = EditKey::Backspace;
};

std::vector<QueuedEdit>& Edits() {
    static std::vector<QueuedEdit> edits;
    return edits;
}

Handle<InputField>& FocusedField() {
    static Handle<InputField> field;
    return field;
}

// Hit-test buffer whose storage is kept between calls; each HandlerAt overwrites its contents.
std::vector<UiDrawItem>& Scratch() {
    static std::vector<UiDrawItem> items;
    return items;
}

// The nearest enabled handler on the object or its parents.
PointerHandler* HandlerOf(GameObject* o, Component** owner) {
    // Starts at the object itself and climbs. A disabled handler is skipped, so one further up can
    // take the press.
    for (; o != nullptr; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled())
                continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
                // The same object seen as a Component, since PointerHandler itself offers no way
                // to ask whether it is enabled.
                if (owner != nullptr)
                    *owner = c.get();
                return h;
            }
        }
    }
    return nullptr;
}

}  // namespace

PointerHandler* UiEventSystem::HandlerAt(Vec2 screenPoint, Component** owner) {
    auto& items = Scratch();
    UiDrawList::Collect(items);
    // Reverse drawing order, so what is drawn last is tested first. Texts are passed over and
    // never catch a press.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->kind != UiDrawItem::Kind::UiImage || !it->image->raycastTarget)
            continue;
        if (!it->screenRect.Contains(screenPoint))
            continue;
        // The topmost target catches the press even when nothing above it handles it.
        return HandlerOf(&it->image->gameObject(), owner);
    }
    return nullptr;
}

void UiEventSystem::QueueText(std::string_view utf8) {
    // An empty text must not be queued: an empty string marks a key entry, so it would act as a
    // Backspace.
    if (!utf8.empty())
        Edits().push_back({std::string(utf8), EditKey::Backspace});
}
void UiEventSystem::QueueKey(EditKey key) {
    Edits().push_back({std::string(), key});
}

InputField* UiEventSystem::Focused() {
    return FocusedField().Get();
}
void UiEventSystem::SetFocused(InputField* field) {
    InputField* old = FocusedField().Get();
    FocusedField() = field;
    if (old != nullptr && old != field)
        old->Unfocus();
    if (field != nullptr && old != field) {
        Input::Current().StartTextEntry();
    } else if (field == nullptr && old != nullptr) {
        Input::Current().StopTextEntry();
    }
}

PointerEventData UiEventSystem::EventAt(Vec2 screen) const {
    // Handlers get canvas units of the canvas their object lives in.
    const Canvas* canvas = nullptr;
    if (Component* c = pressed_.Get())
        canvas = c->gameObject().GetComponentInParent<Canvas>(true);
    if (canvas == nullptr)
        return {screen, pressScreen_};
    return {canvas->ScreenToCanvas(screen), canvas->ScreenToCanvas(pressScreen_)};
}

void UiEventSystem::Press(Vec2 screen) {
    Component* owner = nullptr;
    PointerHandler* handler = HandlerAt(screen, &owner);
    // Pressing anywhere but on the focused field ends the edit before the new handler hears of the
    // press; pressing the field itself keeps it.
    if (InputField* field = Focused(); field != nullptr && owner != field)
        field->Unfocus();
    // Move and Release test this handle before they use the raw pointer in pressedHandler_.
    pressed_ = owner;
    pressedHandler_ = handler;
    pressScreen_ = screen;
    // Starts as inside, so the first Move over the same handler sends no OnPointerEnter.
    inside_ = handler != nullptr;
    if (handler != nullptr)
        handler->OnPointerDown(EventAt(screen));
}

void UiEventSystem::Move(Vec2 screen) {
    if (!pressed_ || !pressed_->IsActiveAndEnabled())
        return;
    // Compares handlers, not rectangles: moving onto a child image that leads to the same handler
    // stays inside, while another target covering it counts as leaving.
    const bool inside = HandlerAt(screen) == pressedHandler_;
    if (inside == inside_)
        return;
    inside_ = inside;
    if (inside) {
        pressedHandler_->OnPointerEnter(EventAt(screen));
    } else {
        pressedHandler_->OnPointerExit(EventAt(screen));
    }
}

void UiEventSystem::Release(Vec2 screen) {
    Component* owner = pressed_.Get();
    PointerHandler* handler = pressedHandler_;
    pressed_.Reset();
    pressedHandler_ = nullptr;
    if (owner == nullptr || !owner->IsActiveAndEnabled())
        return;
    const PointerEventData e = EventAt(screen);
    // Tested before OnPointerUp, which may change what lies under the pointer.
    const bool over = HandlerAt(screen) == handler;
    handler->OnPointerUp(e);
    // Asked again because OnPointerUp may have disabled the owner, and then no click follows.
    if (over && owner->IsActiveAndEnabled())
        handler->OnPointerClick(e);
}

void UiEventSystem::OnUpdate() {
    InputDevice& input = Input::Current();
    const Vec2 at = input.PointerPosition();
    // The three checks are independent, so a press and release reported in the same update still
    // run in order.
    if (input.PointerPressedThisFrame())
        Press(at);
    if (input.PointerHeld())
        Move(at);
    if (input.PointerReleasedThisFrame())
        Release(at);

    ApplyQueuedEdits();
    // The field may have changed (a press ended the edit, a Return submitted it): ask again.
    const auto focused = [] {
        InputField* field = Focused();
        return field != nullptr && field->IsFocused() ? field : nullptr;
    };
    // Text goes in before the keys: "ab" typed along with Backspace leaves "a", and Return submits
    // the result.
    if (InputField* field = focused(); field != nullptr && !input.TypedText().empty())
        field->InsertText(input.TypedText());
    if (InputField* field = focused();
        field != nullptr && input.KeyPressedThisFrame(Key::Backspace))
        field->Backspace();
    if (InputField* field = focused(); field != nullptr && input.KeyPressedThisFrame(Key::Return))
        field->Submit();
}

void UiEventSystem::ApplyQueuedEdits() {
    if (Edits().empty())
        return;
    // Taken out of the queue first, so edits that listeners queue meanwhile wait for the next call
    // instead of altering the list being walked.
    auto edits = std::move(Edits());
    Edits().clear();
    InputField* field = Focused();
    for (auto& edit : edits) {
        // Once the field loses focus the rest of the batch is dropped: in text, Submit, text, the
        // second text goes nowhere.
        if (field == nullptr || !field->IsFocused())
            break;
        if (!edit.text.empty()) {
            field->InsertText(edit.text);
        } else if (edit.key == EditKey::Backspace) {
            field->Backspace();
        } else {
            field->Submit();
        }
    }
}

void UiEventSystem::OnDisable() {
    // Forgets a held press without sending OnPointerUp; the focused field is left as it is.
    pressed_.Reset();
    pressedHandler_ = nullptr;
}

}  // namespace platform
