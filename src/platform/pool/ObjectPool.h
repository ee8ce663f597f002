#pragma once
// Recycles scene objects built from named recipes (templates): rooms, furniture, pickups,
// dogs and effects recur all through a run, so they are taken from the pool and given back
// instead of being created and destroyed each time. Main thread only.
//
// A copy is a root object built by a template's recipe, plus everything below it. Idle
// copies wait, deactivated, under the pool's own inactive holder object; the scene still
// owns them (destroying the scene destroys them with their usual callbacks).
//
// Notices reach every component of a copy, depth first, parent first, components in the
// order they were added, but never the components of another live copy of this pool nested
// below it (that copy has its own notices):
//   Spawn    the copy is placed, activated (OnCreate the first time, OnEnable), then OnSpawn.
//   Despawn  OnDespawn, then live copies nested below it are given back as well (after the
//            outer copy's OnDespawn, so it may give back its parts itself), then the copy is
//            deactivated (OnDisable) and moved under the holder.
// A reused copy keeps its state: fields, local scale, children, disabled components. OnStart
// does not run again; OnSpawn is the place to reset what a run changes.
//
// Recipes run on a fresh root that is not active in the hierarchy, so no callback runs
// while they build; they should build from scratch and spawn pooled parts in OnSpawn, not in
// the recipe (a nested copy is given back with its parent and would not come back with it).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/GameObject.h"
#include "platform/object/Object.h"

namespace platform {

class Scene;

class ObjectPool {
public:
    using Recipe = std::function<void(GameObject& root)>;

    // The pool builds its copies and its holder in this scene. The pool may be destroyed
    // before or after the scene; once the scene is gone only the counts (all 0) and the
    // destructor may be used.
    explicit ObjectPool(Scene& scene);
    // Idle copies are destroyed with the holder (at the end of the frame); live copies stay
    // in the scene as ordinary objects.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The pool the game uses, set by the scene's owner; null when none. A pool that is
    // destroyed while current clears it.
    static ObjectPool* Current() { return current_; }
    static void SetCurrent(ObjectPool* pool) { current_ = pool; }

    // Registers the recipe that builds a fresh copy of the named template: it adds
    // components and children to the root it is given (named after the template).
    // Re-registering a name logs a warning and replaces the recipe for copies built from now
    // on; idle copies of the old recipe are still reused. An empty name or an empty recipe
    // logs an error and registers nothing.
    void RegisterTemplate(std::string name, Recipe build);
    // Whether a recipe is registered under the name.
    bool HasTemplate(std::string_view name) const;

    // Takes the most recently despawned idle copy of the template, or builds a new one, then
    // places it at the world position and rotation (under the parent when given, keeping that
    // world position; at the scene root otherwise), activates it and sends OnSpawn. The copy
    // is active in the hierarchy on return unless the parent is not. Returns null, after
    // logging an error naming the template, when the template is unknown, its recipe throws,
    // or the parent is unusable (another scene, or being destroyed). Callers check.
    GameObject* Spawn(std::string_view name, Vec3 position, float rotationDegrees,
                      GameObject* parent = nullptr);
    GameObject* Spawn(std::string_view name, Vec3 position) { return Spawn(name, position, 0.0f); }
    GameObject* Spawn(std::string_view name) { return Spawn(name, Vec3::Zero(), 0.0f); }

    // Gives a live copy back (see the notices above); it becomes the first one reused. An
    // object that did not come from this pool (including a part of a copy rather than its
    // root) logs a warning and is destroyed through its scene. Despawning an idle copy again
    // logs one warning and changes nothing; so does despawning a copy being destroyed.
    void Despawn(GameObject& object);

    // Builds idle copies until the template has at least count of them (their components get
    // OnCreate at their first spawn). Returns false, after logging, when the template is
    // unknown or a recipe threw.
    bool Prewarm(std::string_view name, std::size_t count);

    // Counts of copies still alive: spawned and not given back (live), or waiting (idle).
    // Unknown templates count 0. Copies destroyed by someone else no longer count.
    std::size_t LiveCount(std::string_view name) const;
    std::size_t IdleCount(std::string_view name) const;
    std::size_t LiveCount() const;
    std::size_t IdleCount() const;

private:
    struct Template {
        std::string name;
        std::shared_ptr<const Recipe> recipe;  // shared: a recipe may re-register its own name
        std::vector<Handle<GameObject>> idle;  // most recently despawned last
    };
    struct Copy {
        Template* source = nullptr;
        Handle<GameObject> object;
        bool idle = true;
    };

    static std::uint64_t Key(const GameObject& object);
    Copy* Find(const GameObject& object);
    const Copy* Find(const GameObject& object) const;
    bool IsLiveCopy(const GameObject& object) const;
    GameObject& Holder();
    GameObject* TakeIdle(Template& source);
    GameObject* Build(Template& source);
    void ForgetDeadCopies();
    void NotifyTree(GameObject& node, bool spawn);
    void DespawnNested(GameObject& node);
    std::size_t CountLive(const Template* source) const;
    static std::size_t CountIdle(const Template& source);

    static inline ObjectPool* current_ = nullptr;

    Scene& scene_;
    Handle<GameObject> holder_;
    std::map<std::string, Template, std::less<>> templates_;  // nodes: Template* stays valid
    std::unordered_map<std::uint64_t, Copy> copies_;
    std::size_t sweepAt_ = 64;
};

}  // namespace platform
