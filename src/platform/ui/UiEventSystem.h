#pragma once
// Turns the primary pointer into UI pointer events and keyboard text into edits of the
// focused input field, once per frame in its update.
//
// Text comes from the installed input device: its TypedText() is inserted, then
// Key::Backspace erases a character and Key::Return ends the edit, each when pressed this
// frame. Edits queued with QueueText/QueueKey (tools, tests) are applied before the
// device's. While a field is focused the device is told to take text (StartTextEntry; a
// phone shows its keyboard); when no field is focused any more, StopTextEntry.
//
// A press hits the topmost enabled image with raycastTarget under the pointer (the last in
// draw order, see UiDrawList.h) and goes to the nearest PointerHandler on that object or
// its parents; the sequence and its rules are in PointerHandler.h. A press that hits
// nothing, or another object, ends the edit of the focused input field.
// One event system per scene; while none is enabled the UI does not react.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

class InputField;

enum class EditKey { Backspace, Return };

class UiEventSystem : public Component {
public:
    // The handler the topmost raycast target under this screen point leads to, or null.
    static PointerHandler* HandlerAt(Vec2 screenPoint, Component** owner = nullptr);

    // Keyboard input for the focused field, applied in the next update; dropped when no
    // field is focused then.
    static void QueueText(std::string_view utf8);
    static void QueueKey(EditKey key);

    static InputField* Focused();
    // Input fields call this as they gain (field) and lose (null) focus; the field that had
    // it is unfocused, and the device's text entry follows.
    static void SetFocused(InputField* field);

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Press(Vec2 screen);
    void Move(Vec2 screen);
    void Release(Vec2 screen);
    void ApplyQueuedEdits();
    PointerEventData EventAt(Vec2 screen) const;

    Handle<Component> pressed_;  // the handler's component that got the press
    PointerHandler* pressedHandler_ = nullptr;
    bool inside_ = false;
    Vec2 pressScreen_;
};

}  // namespace platform
