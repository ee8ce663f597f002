/*
 * Forwards a click to the tutorial, which ignores it once passed.
 */
#include "ui/TutorialLockedPress.h"

#include "ui/Tutorial.h"

namespace game {

void TutorialLockedPress::OnPointerClick(const platform::PointerEventData&) {
    if (Tutorial* t = tutorial.Get())
        t->ShowHintsOnInactiveCompetitiveClick();
}

}  // namespace game
