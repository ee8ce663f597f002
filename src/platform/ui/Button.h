#pragma once
// A pressable button. Its target image shows the state by tint: normal, pressed (while held
// over it) and disabled (not interactable); when state sprites are set it also shows the
// state's sprite (normalSprite where the state has none). A click (press and release over the
// button) invokes onClick; the press handler lists let menus add their own press-and-click
// behaviour (sounds, squash animations).

#include "platform/events/CallbackList.h"
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiImage.h"

namespace platform {

class Button : public Component, public PointerHandler {
public:
    PlainEvent onClick;
    PlainEvent onPointerDown;
    PlainEvent onPointerUp;
    PlainEvent onPointerExit;

    Handle<UiImage> targetGraphic;  // defaults to the image on the same object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    SpritePtr normalSprite;  // no sprites set: the image keeps its own
    SpritePtr pressedSprite;
    SpritePtr disabledSprite;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return pressed_; }
    // Shows the current state on the target image (after changing the colours or sprites).
    void ShowState();

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerEnter(const PointerEventData&) override;
    void OnPointerExit(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;  // held down and over the button
    bool held_ = false;     // held down, wherever the pointer is
};

}  // namespace platform
