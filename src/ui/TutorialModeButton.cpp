/*
 * Polls the tutorial and the button every frame instead of listening for changes, so the mark and
 * the lock follow a change whoever made it.
 */
#include "ui/TutorialModeButton.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/Tutorial.h"

namespace game {

void TutorialModeButton::OnCreate() {
    button = gameObject().GetComponent<platform::Button>();
}

Tutorial* TutorialModeButton::FindTutorial() {
    // A found tutorial is kept; while none is found, the next call searches again.
    if (!tutorial) {
        if (platform::GameObject* o = tutorialObject.Get())
            tutorial = o->GetComponent<Tutorial>();
    }
    return tutorial.Get();
}

void TutorialModeButton::Choose() {
    if (Tutorial* t = FindTutorial())
        t->SetEasyMode(easy);
}

void TutorialModeButton::OnLateUpdate() {
    const Tutorial* t = FindTutorial();
    if (platform::GameObject* mark = selectedMark.Get()) {
        // Without a tutorial, no mode counts as chosen and the mark is hidden.
        const bool chosen = t != nullptr && t->EasyMode() == easy;
        if (mark->ActiveSelf() != chosen)
            mark->SetActive(chosen);
    }
    if (platform::GameObject* lock = lockCover.Get()) {
        const platform::Button* b = button.Get();
        // A missing button counts as unlocked, which hides the cover.
        const bool locked = b != nullptr && !b->Interactable();
        if (lock->ActiveSelf() != locked)
            lock->SetActive(locked);
    }
}

}  // namespace game
