#pragma once
// A trigger collider on a scene object: a circle or a box in the object's local space,
// placed by its transform. Colliders take part in contacts while enabled and active; the
// cat's colliders are Moving (they are the contact sources), everything else Static.
//
// Contacts are found once per frame in the contact phase (after the late update, see
// Scene.h): every collider's pose is synchronised with its transform, then each contact
// that began is delivered as OnTriggerEnter(other) to every enabled component of both
// objects (each side gets the other's collider). A collider enabled during the frame takes
// part in that frame's contact phase; one disabled takes part no longer.

#include <cstdint>
#include <vector>

#include "platform/object/Component.h"
#include "platform/physics/ClosestPoints.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ContactRole.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return shape_.isTrigger; }
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return shape_.offset; }
    void SetOffset(Vec2 offset);
    bool IsMoving() const { return role_ == ContactRole::Moving; }
    // Moving colliders are contact sources; set before enabling, or it re-registers.
    void SetMoving(bool moving);

    // Closest points between this collider and another one, at their current poses;
    // distance 0 and overlapped when they overlap. Both must be enabled and active.
    ClosestPoints Distance(const Collider& other) const;
    // World-space box around the collider (its current pose).
    Bounds WorldBounds() const;

    // Replaces the contents of `out` with the enabled colliders whose bounds (as of the last
    // contact phase) overlap the world-space box, in a repeatable order. `scratch` is reused
    // between calls so a per-frame look allocates nothing.
    static void FindInBox(const Bounds& box, std::vector<Collider*>& out,
                          std::vector<std::uint64_t>& scratch);

    // The world every collider lives in, and the contact phase that the frame driver runs.
    static PhysicsWorld& World();
    static void RunContactPhase();

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    void SetShape(const ColliderShape& shape);
    const ColliderShape& Shape() const { return shape_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    ShapePose CurrentPose() const;
    void Register();
    void Unregister();
    void Sync();

    ColliderShape shape_;
    ContactRole role_ = ContactRole::Static;
    ColliderId id_{};
    ShapePose lastPose_{};
    bool shapeDirty_ = false;
    std::int32_t listIndex_ = -1;
};

class CircleCollider final : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f, Vec2 offset = {})
        : Collider(ColliderShape::Circle(radius, offset)) {}
    float Radius() const { return Shape().radius; }
    void SetRadius(float radius);
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {})
        : Collider(ColliderShape::Box(size, offset)) {}
    Vec2 Size() const { return Shape().size; }
    void SetSize(Vec2 size);
    float EdgeRadius() const { return Shape().edgeRadius; }
    void SetEdgeRadius(float radius);
};

}  // namespace platform
