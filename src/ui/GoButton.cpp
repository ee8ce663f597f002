/*
 * Steers by writing the direction of every cat in the player's data, and shows the run's phase by
 * firing animator triggers. The two are separate: Left and Right fire no trigger, so the picture
 * changes only when one of the Set methods is called.
 */
#include "ui/GoButton.h"

#include "cat/CatController.h"
#include "data/PlayersDB.h"
#include "platform/object/GameObject.h"

namespace game {

void GoButton::OnCreate() {
    if (!anim)
        anim = gameObject().GetComponent<platform::Animator>();
}

void GoButton::Fire(const char* trigger) {
    if (platform::Animator* a = anim.Get())
        a->SetTrigger(trigger);
}

void GoButton::Left() {
    if (!playersDB)
        return;
    for (CatController* cat : playersDB->GetCats())
        cat->catDirection = CatDirection::LEFT;
}

void GoButton::Right() {
    if (!playersDB)
        return;
    for (CatController* cat : playersDB->GetCats())
        cat->catDirection = CatDirection::RIGHT;
}

void GoButton::SetIdle() {
    Fire("idle");
}

void GoButton::SetRun() {
    if (!playersDB)
        return;
    // Each cat fires its own trigger in list order, so cats heading different ways set off both.
    for (const CatController* cat : playersDB->GetCats()) {
        if (cat->catDirection == CatDirection::LEFT)
            Fire("left");
        else if (cat->catDirection == CatDirection::RIGHT)
            Fire("right");
    }
}

void GoButton::SetLeft() {
    Fire("left");
}

void GoButton::SetRight() {
    Fire("right");
}

}  // namespace game
