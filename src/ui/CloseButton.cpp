/*
 * Raises closing around the click event, so a nested call returns at once instead of recursing
 * without end.
 */
#include "ui/CloseButton.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

void CloseButton::OnClose() {
    if (closing)
        return;
    auto* button = gameObject().GetComponent<platform::Button>();
    if (button == nullptr)
        return;
    closing = true;
    button->onClick.Invoke();
    closing = false;
}

}  // namespace game
