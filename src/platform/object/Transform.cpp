/*
 * Stores local values and derives world values from them on demand. The local setters mark the
 * node and its descendants dirty, and the world getters go through UpdateWorld, which refreshes
 * the ancestors first. World setters convert into the parent's space and then use the local
 * setters. Changes to the hierarchy also bump the subtree versions that caches compare.
 */
#include "platform/object/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/object/GameObject.h"

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0.0f)
        return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale gives 0 instead of infinity or NaN; the coordinate it flattened cannot be
// recovered.
Vec3 SafeDivide(Vec3 v, Vec3 s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

// Relies on the rule that everything below a dirty node is dirty too, which lets the walk stop
// early.
void Transform::MarkDirty() const {
    if (dirty_)
        return;  // the subtree below is dirty already
    dirty_ = true;
    for (Transform* child : children_)
        child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_)
        return;
    if (parent_ == nullptr) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        // The parent is made clean first, so a clean node never sits below a dirty one.
        parent_->UpdateWorld();
        // With the parent at (10, 0), rotated 90 degrees and scaled by 2, local (1, 0) scales to
        // (2, 0), turns to (0, 2) and lands at (10, 2).
        worldPosition_ =
            parent_->worldPosition_ +
            Rotate(Vec3::Scale(parent_->worldScale_, localPosition_), parent_->worldRotation_);
        // Angles are summed without wrapping: 20 under a parent at 350 gives 370.
        worldRotation_ = parent_->worldRotation_ + localRotation_;
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    dirty_ = false;  // force the walk below even if this node was clean
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

Vec3 Transform::Position() const {
    UpdateWorld();
    return worldPosition_;
}

float Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vec3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(Vec3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->Rotation() : worldDegrees);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    UpdateWorld();
    return worldPosition_ + Rotate(Vec3::Scale(worldScale_, local), worldRotation_);
}

// Undoes the steps of TransformPoint in reverse order: translation, rotation, then scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    return SafeDivide(Rotate(world - worldPosition_, -worldRotation_), worldScale_);
}

// Scale is left out as well, so the vector keeps its length.
Vec3 Transform::TransformDirection(Vec3 local) const {
    return Rotate(local, Rotation());
}

// A transform counts as a child of itself, which is how SetParent also refuses to parent a
// transform to itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

std::size_t Transform::SiblingIndex() const {
    if (parent_ == nullptr)
        return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return t;
}

// Leaves the child's parent_ untouched; the caller must reset it.
void Transform::RemoveChild(Transform* child) {
    std::erase(children_, child);
    MarkSubtreeChanged();
}

void Transform::MarkSubtreeChanged() {
    for (Transform* t = this; t != nullptr; t = t->parent_)
        ++t->subtreeVersion_;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_)
        return true;
    if (parent != nullptr && parent->IsChildOf(*this))
        return false;
    // Read before the links change, because the world values are computed through the current
    // parent.
    const Vec3 pos = Position();
    const float rot = Rotation();
    const Vec3 scale = LossyScale();
    if (parent_ != nullptr)
        parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
        parent_->MarkSubtreeChanged();
    }
    if (worldPositionStays) {
        if (parent_ != nullptr) {
            localPosition_ = parent_->InverseTransformPoint(pos);
            localRotation_ = rot - parent_->Rotation();
            // A world scale of 2 under a parent scaled by 4 becomes a local 0.5.
            localScale_ = SafeDivide(scale, parent_->LossyScale());
        } else {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        }
    }
    dirty_ = false;
    MarkDirty();
    // Comes last, since it may run component callbacks, which then see the final links and
    // position.
    owner_.OnParentChanged();
    return true;
}

}  // namespace platform
