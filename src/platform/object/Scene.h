#pragma once
// Owns the scene objects and runs their components' phases. The frame driver
// (platform/app/FrameDriver.h) calls the phases of one frame in this order:
//
//   1. time      Time::BeginFrame
//   2. input     the input device is polled
//   3. queued    work handed over by engine threads (HTTP completions) runs
//   4. start     RunStartPhase: OnStart of every enabled component not yet started
//   5. update    RunUpdatePhase: OnUpdate of every enabled, started component
//   6. routines  timed routines whose wait is over resume
//   7. tweens    the tween engine advances
//   8. late      RunLateUpdatePhase: OnLateUpdate of every enabled, started component
//   9. contacts  trigger contacts that began this frame are delivered
//  10. render    the frame is drawn
//  11. destroy   FlushDestroyed: destructions requested during the frame are carried out
//
// Components run in the order they were enabled (each phase keeps its own list of the
// enabled components it still has to call, in that order). A component enabled during a phase is
// not called in that phase of the same frame. Destruction is always deferred to phase 11
// (or to the scene's own destruction); weak handles read null once it is carried out.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/routine/RoutineScheduler.h"

namespace platform {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game's static look-ups use (the most recently created live scene,
    // unless set explicitly).
    static Scene* Active() { return active_; }
    static void SetActive(Scene* scene) { active_ = scene; }

    // Creates an active object, optionally under a parent (keeping local values at zero).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    // Requests destruction at the end of the frame: the object's subtree, or one component.
    // Requesting twice is harmless.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // First active object with the tag, in creation order; null when none.
    GameObject* FindWithTag(std::string_view tag) const;
    void FindAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // First object with the name (active or not), for tools and tests.
    GameObject* FindByName(std::string_view name) const;

    void RunStartPhase();
    void RunUpdatePhase();
    void RunLateUpdatePhase();
    void FlushDestroyed();

    RoutineScheduler& Routines() { return routines_; }
    std::size_t ObjectCount() const { return objects_.size(); }
    std::size_t EnabledComponentCount() const { return listedCount_; }

private:
    friend class Component;
    friend class GameObject;

    // The enabled-and-active components one phase calls, in the order they were enabled;
    // holes (null) are left by those that leave it and compacted after the phase.
    struct CallList {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    using IndexOf = int Component::*;

    template <class Visit>
    void ForEach(CallList& list, IndexOf index, Visit visit);
    static void Add(CallList& list, IndexOf index, Component& c);
    static void Remove(CallList& list, IndexOf index, Component& c);
    void Compact(CallList& list, IndexOf index);
    void Compact();
    void List(Component& c);
    void Unlist(Component& c);
    void MarkDestroying(GameObject& object);
    void CarryOutDestroy(GameObject& object);
    void RemoveObject(GameObject& object);

    static inline Scene* active_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    CallList starting_;  // not started yet
    CallList updating_;
    CallList lateUpdating_;
    std::size_t listedCount_ = 0;
    int iterating_ = 0;
    std::vector<Handle<GameObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    RoutineScheduler routines_;
    bool tearingDown_ = false;
};

}  // namespace platform
