/*
 * Turns state changes of a component into its callbacks and keeps the scene's phase lists in step.
 * The Run and Notify methods pass each callback through Guarded(), so an exception ends in the
 * log. Flags and list changes are made before the callback, so they hold even when it throws.
 * Routines are kept by the scene under this component as their owner.
 */
#include "platform/object/Component.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"

namespace platform {

// Takes a component that is still listed off the scene's lists, which would otherwise keep a
// dangling reference.
Component::~Component() {
    if (listed_ && owner_ != nullptr)
        owner_->scene().Unlist(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}

bool Component::IsActiveAndEnabled() const {
    return listed_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Stored even when no callback follows: a component disabled before its creation just keeps
    // the flag. Setting it first also makes a repeated call with the same value from inside the
    // callback return at once.
    enabled_ = enabled;
    if (!created_ || !owner_->ActiveInHierarchy() || destroying_)
        return;
    if (enabled && !listed_) {
        RunEnable();
    } else if (!enabled && listed_) {
        RunDisable();
    }
}

template <class F>
void Component::Guarded(std::string_view what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + std::string(what) + " of '" + owner_->Name() +
                   "': " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in " + std::string(what) + " of '" + owner_->Name() + "'");
    }
}

void Component::RunCreate() {
    created_ = true;
    Guarded("OnCreate", [this] { OnCreate(); });
}

void Component::RunEnable() {
    owner_->scene().List(*this);
    Guarded("OnEnable", [this] { OnEnable(); });
}

void Component::RunDisable() {
    owner_->scene().Unlist(*this);
    Guarded("OnDisable", [this] { OnDisable(); });
}

// started_ is set first, so an OnStart that throws still counts as started.
void Component::RunStart() {
    started_ = true;
    Guarded("OnStart", [this] { OnStart(); });
}

void Component::RunUpdate() {
    Guarded("OnUpdate", [this] { OnUpdate(); });
}

void Component::RunLateUpdate() {
    Guarded("OnLateUpdate", [this] { OnLateUpdate(); });
}

// A component whose object was never active had no OnCreate, so it gets no OnDestroy either.
void Component::RunDestroy() {
    if (created_)
        Guarded("OnDestroy", [this] { OnDestroy(); });
}

void Component::NotifyTriggerEnter(Collider& other) {
    Guarded("OnTriggerEnter", [&] { OnTriggerEnter(other); });
}

void Component::NotifySpawn() {
    Guarded("OnSpawn", [this] { OnSpawn(); });
}

void Component::NotifyDespawn() {
    Guarded("OnDespawn", [this] { OnDespawn(); });
}

RoutineId Component::StartRoutine(Routine routine) {
    // Tests the object and not enabled_, so a disabled component on an active object can start
    // routines. On refusal the caller gets a default RoutineId and the routine never runs.
    if (destroying_ || !owner_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: '" + owner_->Name() + "' is inactive");
        return {};
    }
    return scene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    scene().Routines().Stop(id);
}
void Component::StopAllRoutines() {
    scene().Routines().StopAll(this);
}

}  // namespace platform
