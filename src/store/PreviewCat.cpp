/*
 * Plays the store's cat: showing it resets its look and starts an endless routine that turns it.
 * Each preview call goes through Clear first, so an earlier effect is gone before the next one
 * starts.
 */
#include "store/PreviewCat.h"

#include "platform/object/GameObject.h"

namespace game {

void PreviewCat::OnCreate() {
    if (!catCtrl)
        catCtrl = gameObject().GetComponent<CatController>();
    if (!steps)
        steps = gameObject().GetComponentInChildren<Footsteps>(true);
}

void PreviewCat::OnEnable() {
    Clear();
    StartRoutine(ZigZag());
}

void PreviewCat::Clear() {
    if (CatController* cat = catCtrl.Get())
        cat->SetRun();
    if (rainbow)
        rainbow(false);
    if (Footsteps* s = steps.Get())
        s->SetPreview(false);
}

void PreviewCat::PreviewSteps() {
    Clear();
    if (Footsteps* s = steps.Get())
        s->SetPreview(true);
}

void PreviewCat::PreviewRainbow() {
    Clear();
    if (rainbow)
        rainbow(true);
}

void PreviewCat::PreviewBirds() {
    Clear();
}

void PreviewCat::PreviewBoom() {
    Clear();
}

platform::Routine PreviewCat::ZigZag() {
    if (CatController* cat = catCtrl.Get()) {
        platform::Vec3 p = cat->transform().LocalPosition();
        // Hiding can cut a swing off midway, so each run starts again from the middle; height and
        // depth stay.
        p.x = 0.0f;
        cat->transform().SetLocalPosition(p);
        // Straight ahead has no opposite: start the zigzag to the right.
        if (cat->catDirection == CatDirection::STRAIGHT)
            cat->catDirection = CatDirection::RIGHT;
    }
    for (;;) {
        co_await platform::WaitForRealSeconds{kZigZagPeriod};
        // Looked up anew after each wait, since the cat may be gone by then.
        if (CatController* cat = catCtrl.Get())
            cat->OnChangeDirection();
    }
}

}  // namespace game
