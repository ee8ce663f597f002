/*
 * Looks up the controller once at start, then moves the object in the late phase. OnUpdate re-arms
 * the updated flag and OnLateUpdate spends it, so a second late call in the same frame adds no
 * movement.
 */
#include "core/Scrollable.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"

namespace game {

void Scrollable::OnStart() {
    if (platform::GameObject* o = scene().FindWithTag("GameController")) {
        gc = o->GetComponent<GameController>();
    }
    if (!gc)
        platform::Log::Warning("Scrollable on '" + gameObject().Name() +
                               "' found no GameController");
}

void Scrollable::OnUpdate() {
    updated = false;
}

platform::Vec3 Scrollable::FrameDisplacement() {
    GameController* controller = gc.Get();
    // Without a controller the displacement is zero, so the object simply stays where it is.
    if (controller == nullptr)
        return {};
    if (ignorePause)
        return controller->ScrollSpeed() * platform::Time::UnscaledDeltaTime();
    return controller->ScrollSpeed() * controller->Multiplier() * controller->InternalMultiplier() *
           platform::Time::DeltaTime();
}

void Scrollable::OnLateUpdate() {
    if (updated)
        return;
    updated = true;
    transform().Translate(FrameDisplacement());
}

}  // namespace game
