/*
 * Follows a press through pointer events and turns it into tint, sprite and callbacks. Pointer
 * down sets both flags, exit and enter change only pressed_ while held_ lasts, and up clears both.
 * The flags and the image are updated before a callback is invoked, so handlers see the new state.
 */
#include "platform/ui/Button.h"

#include "platform/object/GameObject.h"

namespace platform {

void Button::OnCreate() {
    if (targetGraphic.IsEmpty())
        targetGraphic = gameObject().GetComponent<UiImage>();
    ShowState();
}

void Button::OnDisable() {
    // Ends a press without invoking onPointerUp; a release arriving later finds held_ false and is
    // ignored.
    pressed_ = held_ = false;
    ShowState();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable)
        pressed_ = held_ = false;
    ShowState();
}

void Button::ShowState() {
    UiImage* image = targetGraphic.Get();
    if (image == nullptr)
        return;
    image->color = !interactable_ ? disabledColor : (pressed_ ? pressedColor : normalColor);
    const SpritePtr& state =
        !interactable_ ? disabledSprite : (pressed_ ? pressedSprite : normalSprite);
    if (state || normalSprite)
        image->sprite = state ? state : normalSprite;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable_)
        return;
    held_ = pressed_ = true;
    ShowState();
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (!held_)
        return;
    held_ = pressed_ = false;
    ShowState();
    onPointerUp.Invoke();
}

void Button::OnPointerEnter(const PointerEventData&) {
    if (!held_)
        return;
    pressed_ = true;
    ShowState();
}

void Button::OnPointerExit(const PointerEventData&) {
    // held_ stays set here, so coming back over the button shows it pressed again.
    if (!held_)
        return;
    pressed_ = false;
    ShowState();
    onPointerExit.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable_)
        return;
    onClick.Invoke();
}

}  // namespace platform
