#pragma once
// A behaviour attached to a scene object. Game code derives from Component and overrides
// the callbacks it needs. Components are created only through GameObject::AddComponent and
// never outlive their object.
//
// Lifecycle (the single place this order is written down; Scene.h lists the frame phases):
//   OnCreate     once, the first time the object is active in the hierarchy: inside
//                AddComponent when the object is active, otherwise when it is activated.
//                Runs even for a component that is disabled.
//   OnEnable     each time the component becomes enabled while its object is active in the
//                hierarchy (right after OnCreate for an enabled component, inside the same
//                call that created, spawned or activated the object).
//   OnStart      once in the component's life, just before its first OnUpdate: at the start
//                of the first update phase in which it is enabled. Not again on re-enable or
//                on reuse from the object pool.
//   OnUpdate     every frame while enabled (the update phase).
//   OnLateUpdate every frame while enabled, after every OnUpdate, routine and tween of the
//                frame.
//                A class that does not override OnUpdate (or OnLateUpdate) is taken off
//                that phase's list after its first call, so hundreds of furniture parts
//                cost nothing there; an override must not call the base one, which is what
//                marks it.
//   OnDisable    each time it stops being enabled-and-active: disabled, object deactivated,
//                or destroyed while enabled (destroying an enabled component disables it
//                first).
//   OnDestroy    once, when the destruction is carried out at the end of the frame (only
//                for components whose OnCreate ran).
// Also: OnTriggerEnter when a collider of this object begins to overlap another one
// (dispatched in the contact phase), and OnSpawn / OnDespawn from the object pool.
// A component created during a phase gets no call of that phase in the same frame.
// Callbacks must not throw: the scene catches and logs an exception, and the game goes on.

#include <string_view>

#include "platform/object/Object.h"
#include "platform/routine/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class Scene;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool IsEnabled() const { return enabled_; }
    // Enables or disables this component; calls OnEnable/OnDisable when the object is active.
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Timed routines owned by this component. The routine runs at once up to its first
    // co_await. It ends when it returns, when stopped, when this component is destroyed or
    // when the object becomes inactive in the hierarchy. Disabling only the component does
    // not stop it.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() { noUpdate_ = true; }
    virtual void OnLateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}

public:
    // Engine notices, delivered by the physics and pool layers; exceptions are contained.
    void NotifyTriggerEnter(Collider& other);
    void NotifySpawn();
    void NotifyDespawn();

private:
    friend class GameObject;
    friend class Scene;

    // Runs a callback, containing and logging any exception.
    template <class F>
    void Guarded(std::string_view what, F&& f);
    void RunCreate();
    void RunEnable();
    void RunDisable();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroy();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool listed_ = false;  // enabled-and-active: in the scene's phase lists
    bool destroying_ = false;
    // Learnt from the first call: the class keeps the empty base callback.
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    // Places in the scene's start, update and late-update lists; -1 when not in one.
    int startIndex_ = -1;
    int updateIndex_ = -1;
    int lateIndex_ = -1;
};

}  // namespace platform
