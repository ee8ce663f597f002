#pragma once
// The engine's collision service: trigger colliders on scene objects, contact-begin events for
// the few Moving colliders (the cat), and closest-point queries. There is no simulation; the
// owner moves every collider itself through Update.
//
// Frame order: first every Update / SetEnabled / Add / Remove of the frame (scripts ran, the
// world scrolled), then exactly one FindContacts (or DispatchContacts) call, once per frame.
//
// Contacts: a contact begins when a Moving collider and another enabled collider (Static or
// Moving) start to overlap and at least one of the two is a trigger; touching (a gap up to
// about 1e-5 of the shapes' sizes) counts as overlapping. Each beginning is reported once; the pair
// is then "current" until a later call finds it apart, or until either collider is disabled or
// removed, and an overlap after that is a new contact. Static-Static pairs are never looked at.
// What a call reports depends only on the colliders' state at that call: added colliders take part
// at once; disabled or removed ones are gone from it.
//
// Ids: every call taking a ColliderId checks its generation; a stale or null id is never
// dereferenced: mutators return false, lookups return nothing, and a warning is logged
// (IsAlive/IsEnabled answer quietly). Shapes or poses holding non-finite numbers are refused
// with an error line and change nothing.
//
// Cost: Update is O(1) while a collider stays inside its fat tree box and O(log n) when it
// leaves it; FindContacts queries the tree only from Moving colliders. Steady-state frames do
// not allocate (internal vectors keep their capacity; so does the caller's event vector).
// Single-threaded: the world and the static queries must be used from one thread at a time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/physics/ClosestPoints.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/ContactRole.h"
#include "platform/physics/ProxyTree.h"
#include "platform/physics/ShapePose.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Registers an enabled collider; it takes part in the next FindContacts. The role is fixed
    // for the collider's life. Returns a null id (and logs an error) when the shape, pose or
    // role is refused.
    ColliderId Add(const ColliderShape& shape, const ShapePose& pose, ContactRole role,
                   std::uint64_t userData);

    // Moves a collider (and, in the second form, replaces its shape, trigger flag included).
    // A current overlap that still holds stays the same contact. Disabled colliders keep the
    // new pose for when they are enabled again. False on a stale id or refused input, which
    // leaves the collider as it was.
    bool Update(ColliderId id, const ShapePose& pose);
    bool Update(ColliderId id, const ColliderShape& shape, const ShapePose& pose);

    // Disabling takes the collider out of contacts at once and ends its current overlaps, so
    // enabling it again while it still overlaps reports a new beginning. Setting the state it
    // already has does nothing. False on a stale id.
    bool SetEnabled(ColliderId id, bool enabled);

    // Removes a collider; its id (and every copy of it) turns stale. False on a stale id.
    bool Remove(ColliderId id);

    bool IsAlive(ColliderId id) const;
    // Alive and enabled.
    bool IsEnabled(ColliderId id) const;
    // The collider's world-space axis-aligned bounds (z centre and extent 0), disabled or not.
    std::optional<platform::Bounds> Bounds(ColliderId id) const;
    std::optional<std::uint64_t> UserData(ColliderId id) const;
    // Distance between two registered colliders (disabled ones too), as the static form.
    std::optional<ClosestPoints> Distance(ColliderId a, ColliderId b) const;

    // Replaces the contents of `out` with the contacts that began since the previous call,
    // sorted by (a, b) ids. Nothing is handed out while the world works, so the caller may
    // change the world freely while going through `out`; an event whose collider was removed
    // or disabled by the handling of an earlier event should be skipped (check IsEnabled on
    // both ids), which DispatchContacts does by itself. Called while DispatchContacts is
    // handing out events it is refused with an error line and `out` is left empty.
    void FindContacts(std::vector<ContactEvent>& out);

    // FindContacts, then calls handler(const ContactEvent&) for each event in order, skipping
    // events whose colliders are no longer both alive and enabled (the handling of an earlier
    // event removed or disabled one). The world is locked only against a nested
    // FindContacts/DispatchContacts, which is refused with an error line; every other call,
    // Add and Remove included, is allowed and takes effect at once (new colliders take part
    // in the next call). An exception from the handler leaves the world unlocked.
    template <typename Handler>
    void DispatchContacts(Handler&& handler);

    // Closest points between two shapes at the given poses; see WorldShape::Closest for the
    // meaning of the points. Refused input logs an error and returns distance = +infinity,
    // overlapped = false and the two pose positions as points.
    static ClosestPoints Distance(const ColliderShape& shapeA, const ShapePose& poseA,
                                  const ColliderShape& shapeB, const ShapePose& poseB);
    // Whether the shapes overlap or touch (the same answer as Distance(...).overlapped).
    static bool Overlap(const ColliderShape& shapeA, const ShapePose& poseA,
                        const ColliderShape& shapeB, const ShapePose& poseB);

    // Replaces the contents of `out` with the user data of every enabled collider whose
    // bounds overlap `box` (touching counts), in slot order, so the answer is the same for the
    // same world. For looking at what lies in an area (a player's view). Allocates only when
    // `out` must grow.
    void QueryBox(const Aabb& box, std::vector<std::uint64_t>& out);

    // Alive colliders, enabled or not.
    std::size_t ColliderCount() const { return liveCount_; }
    // Times a collider's tree box had to be rebuilt since the world was made (for profiling).
    std::uint64_t TreeReinsertions() const { return reinsertions_; }

private:
    struct Slot {
        ColliderShape shape;
        WorldShape world;
        std::uint64_t userData = 0;
        ContactRole role = ContactRole::Static;
        std::uint32_t generation = 1;
        std::int32_t proxy = -1;  // in the tree while enabled
        bool alive = false;
        bool enabled = false;
    };
    // A current overlap, by id keys (so a reused slot never inherits one); `a` is Moving.
    struct Pair {
        std::uint64_t a;
        std::uint64_t b;
        bool operator==(const Pair&) const = default;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };

    Slot* Find(ColliderId id, const char* operation);
    const Slot* Find(ColliderId id, const char* operation) const;
    const Slot* FindQuietly(ColliderId id) const;
    ColliderId IdOf(std::uint32_t index) const { return {index, slots_[index].generation}; }
    bool Apply(ColliderId id, const ColliderShape& shape, const ShapePose& pose,
               const char* operation);
    void InsertProxy(std::uint32_t index);
    void MoveProxy(Slot& slot, Vec2 displacement);
    void ForgetPairs(ColliderId id);
    bool BeginDispatch();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> movers_;      // slots of alive Moving colliders
    std::vector<std::uint32_t> candidates_;  // broad-phase results, reused
    std::vector<Pair> current_;              // overlaps of the previous call, sorted
    std::vector<Pair> found_;                // overlaps being found by this call
    std::vector<ContactEvent> dispatchEvents_;
    ProxyTree tree_;
    std::size_t liveCount_ = 0;
    std::uint64_t reinsertions_ = 0;
    bool dispatching_ = false;
};

template <typename Handler>
void PhysicsWorld::DispatchContacts(Handler&& handler) {
    if (!BeginDispatch())
        return;
    struct Unlock {
        bool& flag;
        ~Unlock() { flag = false; }
    } unlock{dispatching_};
    for (const ContactEvent& event : dispatchEvents_) {
        if (IsEnabled(event.a) && IsEnabled(event.b))
            handler(event);
    }
}

}  // namespace platform
