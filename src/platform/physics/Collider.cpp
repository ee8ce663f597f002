/*
 * Keeps enabled colliders registered in one shared physics world and turns its contacts into calls
 * on components. Registration stores the collider's address as user data, which box queries and
 * contact events hand back. Shape edits only set a flag and moves are not reported at once;
 * RunContactPhase syncs every registered collider before contacts are dispatched. Distance
 * bypasses the world and reads shapes and transforms directly.
 */
#include "platform/physics/Collider.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

namespace platform {
namespace {

std::vector<Collider*>& Registered() {
    static std::vector<Collider*> colliders;
    return colliders;
}

Collider* FromUserData(std::uint64_t data) {
    return reinterpret_cast<Collider*>(data);
}

// Exact comparison on purpose: even the smallest move counts as a change and reaches the world.
bool SamePose(const ShapePose& a, const ShapePose& b) {
    return a.position == b.position && a.rotationDegrees == b.rotationDegrees && a.scale == b.scale;
}

// Hands the contact to every enabled component of the collider's object.
void Deliver(Collider& self, Collider& other) {
    GameObject& object = self.gameObject();
    // Indexed, with the size read again on each turn, because a handler may add components and so
    // invalidate iterators.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* c = object.Components()[i].get();
        if (c->IsActiveAndEnabled())
            c->NotifyTriggerEnter(other);
    }
}

}  // namespace

PhysicsWorld& Collider::World() {
    static PhysicsWorld world;
    return world;
}

Collider::~Collider() {
    Unregister();
}

ShapePose Collider::CurrentPose() const {
    const Transform& t = transform();
    const Vec3 p = t.Position();
    const Vec3 s = t.LossyScale();
    return ShapePose{{p.x, p.y}, t.Rotation(), {s.x, s.y}};
}

void Collider::Register() {
    if (!id_.IsNull())
        return;
    lastPose_ = CurrentPose();
    id_ = World().Add(shape_, lastPose_, role_, reinterpret_cast<std::uint64_t>(this));
    shapeDirty_ = false;
    // A refused collider keeps a null id and never enters the list, so Unregister and the contact
    // phase pass it by.
    if (!!id_.IsNull()) {
        Log::Error("Collider on '" + gameObject().Name() + "' was refused by the physics world");
        return;
    }
    auto& list = Registered();
    listIndex_ = static_cast<std::int32_t>(list.size());
    list.push_back(this);
}

void Collider::Unregister() {
    if (!!id_.IsNull())
        return;
    World().Remove(id_);
    id_ = {};
    auto& list = Registered();
    const auto index = static_cast<std::size_t>(listIndex_);
    // The last entry fills the gap, so removal takes constant time but changes the list order. If
    // this collider is itself the last, the lines still work, provided its own index is reset to
    // -1 after them.
    list[index] = list.back();
    list[index]->listIndex_ = static_cast<std::int32_t>(index);
    list.pop_back();
    listIndex_ = -1;
}

void Collider::Sync() {
    const ShapePose pose = CurrentPose();
    // A changed shape is sent together with the pose, so a move in the same frame needs no second
    // update. A collider that neither moved nor changed costs only the comparison.
    if (shapeDirty_) {
        World().Update(id_, shape_, pose);
        shapeDirty_ = false;
    } else if (!SamePose(pose, lastPose_)) {
        World().Update(id_, pose);
    }
    lastPose_ = pose;
}

void Collider::OnEnable() {
    Register();
}
void Collider::OnDisable() {
    Unregister();
}

void Collider::SetShape(const ColliderShape& shape) {
    shape_ = shape;
    shapeDirty_ = true;
}

void Collider::SetTrigger(bool trigger) {
    ColliderShape s = shape_;
    s.isTrigger = trigger;
    SetShape(s);
}

void Collider::SetOffset(Vec2 offset) {
    ColliderShape s = shape_;
    s.offset = offset;
    SetShape(s);
}

void Collider::SetMoving(bool moving) {
    const ContactRole role = moving ? ContactRole::Moving : ContactRole::Static;
    if (role == role_)
        return;
    // The role reaches the world only through Add, so a registered collider has to leave and join
    // again, which gives it a new id. An unregistered one uses the role when it is next enabled.
    role_ = role;
    if (!id_.IsNull()) {
        Unregister();
        Register();
    }
}

ClosestPoints Collider::Distance(const Collider& other) const {
    return PhysicsWorld::Distance(shape_, CurrentPose(), other.shape_, other.CurrentPose());
}

Bounds Collider::WorldBounds() const {
    if (!id_.IsNull()) {
        if (auto b = World().Bounds(id_))
            return *b;
    }
    // Without bounds from the world, the result is a zero-size box at the object's position,
    // ignoring shape and offset.
    Bounds b;
    const Vec3 p = transform().Position();
    b.SetMinMax(p, p);
    return b;
}

void Collider::FindInBox(const Bounds& box, std::vector<Collider*>& out,
                         std::vector<std::uint64_t>& scratch) {
    out.clear();
    const Vec3 lo = box.Min();
    const Vec3 hi = box.Max();
    World().QueryBox({{lo.x, lo.y}, {hi.x, hi.y}}, scratch);
    for (const std::uint64_t data : scratch)
        out.push_back(FromUserData(data));
}

void Collider::RunContactPhase() {
    // All poses are brought up to date before any contact is looked for, so results do not mix old
    // and new positions. Sync must not register or unregister anything, as that would change the
    // list during this loop.
    for (Collider* c : Registered())
        c->Sync();
    PhysicsWorld& world = World();
    world.DispatchContacts([&world](const ContactEvent& e) {
        Collider* a = FromUserData(e.userDataA);
        Collider* b = FromUserData(e.userDataB);
        Deliver(*a, *b);
        // The first delivery may have switched either collider off.
        if (world.IsEnabled(e.a) && world.IsEnabled(e.b))
            Deliver(*b, *a);
    });
}

void CircleCollider::SetRadius(float radius) {
    ColliderShape s = Shape();
    s.radius = radius;
    SetShape(s);
}

void BoxCollider::SetSize(Vec2 size) {
    ColliderShape s = Shape();
    s.size = size;
    SetShape(s);
}

void BoxCollider::SetEdgeRadius(float radius) {
    ColliderShape s = Shape();
    s.edgeRadius = radius;
    SetShape(s);
}

}  // namespace platform
