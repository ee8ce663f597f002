#pragma once
// What a UI component implements to hear pointer presses (buttons, toggles, input fields,
// the game's own tappable widgets). The UI event system finds the handler on the pressed
// object or the nearest parent that has one, and sends it, in this order:
//
//   OnPointerDown   the pointer went down over it
//   OnPointerExit   the held pointer left its rectangle (OnPointerEnter when it comes back)
//   OnPointerUp     the pointer was released (wherever it is)
//   OnPointerClick  released over the same handler that got the press (after OnPointerUp)
//
// Only enabled, active handlers are called; a handler disabled while held gets nothing more.

#include "platform/math/Vec2.h"

namespace platform {

struct PointerEventData {
    Vec2 position;       // canvas units of the handler's canvas
    Vec2 pressPosition;  // where the press began
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace platform
