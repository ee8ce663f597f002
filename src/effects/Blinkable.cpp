/*
 * Flashes every sprite under the parent object by swapping materials in one timed routine per
 * renderer. Blink starts the routines and keeps their ids, which Cancel uses to stop them and put
 * the default material back. Renderers are collected once, at start or at the first blink, so
 * sprites added later do not flash.
 */
#include "effects/Blinkable.h"

#include <algorithm>

#include "core/GameSettings.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"

namespace game {

void Blinkable::OnStart() {
    CollectRenderers();
}

void Blinkable::CollectRenderers() {
    if (collected)
        return;
    collected = true;
    platform::GameObject* root = gameObject().Parent();
    if (root == nullptr)
        root = &gameObject();
    std::vector<platform::SpriteRenderer*> found;
    root->GetComponentsInChildren(found, true);
    renderers.assign(found.begin(), found.end());
    flashRoutines.reserve(renderers.size());
}

void Blinkable::Blink() {
    CollectRenderers();
    // Flashes still running from an earlier blink go on; only the new ones are kept.
    flashRoutines.clear();
    const bool calm = GameSettings::ReducedFlashing();
    // At least 1, because Flash divides by this count.
    const int times = calm ? 1 : std::max(1, flashTimes);
    const platform::MaterialPtr& flash = calm && calmBlinkCat ? calmBlinkCat : blinkCat;
    for (const auto& r : renderers)
        flashRoutines.push_back(StartRoutine(Flash(r, times, flash)));
}

void Blinkable::Cancel() {
    for (const platform::RoutineId id : flashRoutines)
        StopRoutine(id);
    // Stopped routines never reach their own restoring steps, so the loop below does that for
    // them.
    flashRoutines.clear();
    for (const auto& handle : renderers) {
        if (platform::SpriteRenderer* r = handle.Get()) {
            r->SetMaterial(defaultCat);
            if (defaultCat)
                defaultCat->SetColor(platform::Color::White());
        }
    }
}

std::size_t Blinkable::RunningFlashes() const {
    auto& routines = scene().Routines();
    return static_cast<std::size_t>(
        std::count_if(flashRoutines.begin(), flashRoutines.end(),
                      [&routines](platform::RoutineId id) { return routines.IsRunning(id); }));
}

// The handle and material are taken by value because the routine outlives the call that starts it.
platform::Routine Blinkable::Flash(platform::Handle<platform::SpriteRenderer> renderer, int times,
                                   platform::MaterialPtr flash) {
    // Each flash has two equal halves: a duration of 1.2 with 3 flashes gives waits of 0.2
    // seconds.
    const float t = injuryDuration / (2.0f * static_cast<float>(times));
    for (int i = 0; i < times; ++i) {
        if (platform::SpriteRenderer* r = renderer.Get())
            r->SetMaterial(flash);
        co_await platform::WaitForRealSeconds{t};
        // Looked up again because the renderer may have been destroyed during the wait.
        if (platform::SpriteRenderer* r = renderer.Get())
            r->SetMaterial(defaultCat);
        co_await platform::WaitForRealSeconds{t};
    }
    if (defaultCat)
        defaultCat->SetColor(platform::Color::White());
}

}  // namespace game
