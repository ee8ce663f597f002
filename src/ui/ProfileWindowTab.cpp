/*
 * Turns enabling the tab into a click on its own button, and swaps pages by activating and
 * deactivating their objects.
 */
#include "ui/ProfileWindowTab.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

void ProfileWindowTab::OnEnable() {
    if (auto* button = gameObject().GetComponent<platform::Button>())
        button->onClick.Invoke();
}

void ProfileWindowTab::Show() {
    for (const auto& p : otherPages)
        if (platform::GameObject* o = p.Get())
            o->SetActive(false);
    // Activated last, so the page ends up shown even if it is also listed in otherPages.
    if (platform::GameObject* o = page.Get())
        o->SetActive(true);
}

}  // namespace game
