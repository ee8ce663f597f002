#pragma once
// Turns the primary pointer into UI pointer events and keyboard text into edits of the
// focused input field, once per frame in its update.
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

    // Keyboard input for the focused field, queued by the input device (or tests) and
    // applied in the next update.
    static void QueueText(std::string_view utf8);
    static void QueueKey(EditKey key);

    static InputField* Focused();
    static void SetFocused(InputField* field);

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Press(Vec2 screen);
    void Move(Vec2 screen);
    void Release(Vec2 screen);
    PointerEventData EventAt(Vec2 screen) const;

    Handle<Component> pressed_;  // the handler's component that got the press
    PointerHandler* pressedHandler_ = nullptr;
    bool inside_ = false;
    Vec2 pressScreen_;
};

}  // namespace platform
