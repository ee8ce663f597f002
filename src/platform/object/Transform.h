#pragma once
// Position, rotation about z and scale of a scene object, and its place in the hierarchy.
//
// Local values are relative to the parent. A world value is computed as the parent's
// transform applied to the local one: scale, then rotate, then translate. World values are
// cached and recomputed lazily after any change above them. Rotation is in degrees,
// counter-clockwise. Non-uniform scale under a rotated parent is approximated as the
// product of the scales (the "lossy" scale), as 2D games expect; positions are exact.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vec3.h"

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 worldPosition);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;
    // Moves by a world-space displacement.
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }

    // Local point -> world point, and back. Directions ignore the translation.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;

    Transform* Parent() const { return parent_; }
    // Moves this transform under a new parent (null: to the scene root), appended as the
    // last child. With worldPositionStays the world position, rotation and (approximately)
    // scale are kept; otherwise the local values are kept. Refuses (returns false) to make
    // a transform its own ancestor. Re-evaluates the active state of the moved subtree.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    // Makes room for this many children, so that filling a pooled parent (a room's
    // furniture) never grows its list in the middle of a run.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    Transform* Child(std::size_t index) const { return children_[index]; }
    std::span<Transform* const> Children() const { return children_; }
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t SiblingIndex() const;
    Transform* Root();
    // Changes whenever the set of objects or components below this transform (itself
    // included) changes: a child added or removed anywhere below, a component attached or
    // removed. Caches of what lies below (a pooled object's pictures) compare it instead of
    // walking the tree every frame. Activation does not change it.
    std::uint64_t SubtreeVersion() const { return subtreeVersion_; }
    // Bumps the version of this transform and of every ancestor.
    void MarkSubtreeChanged();

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty() const;
    void UpdateWorld() const;
    void RemoveChild(Transform* child);

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1, 1, 1};

    std::uint64_t subtreeVersion_ = 0;
    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{};
    mutable float worldRotation_ = 0.0f;
    mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace platform
