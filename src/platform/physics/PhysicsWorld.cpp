#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Room a tree box leaves around its shape, as a share of the shape's size, so small moves
// need no tree work. Box2D adds its own fixed margin too.
constexpr float kFatMargin = 0.25f;
// The tree box is also stretched along the last move, by this many moves on top of Box2D's
// own four: the scroll goes on in the same direction, so a scrolling collider is re-inserted
// only every twenty-odd frames.
constexpr float kPredictedMoves = 4.0f;
// A move longer than the shape's size is a jump (a recycled room), not a drift: it gets no
// prediction, which would stretch the tree box along the whole jump.
constexpr float kJumpSizes = 1.0f;

Aabb FatBox(const WorldShape& shape) {
    return shape.SearchBox().Grown(kFatMargin * shape.Size());
}

std::string Describe(const char* operation, ColliderId id) {
    return std::string("PhysicsWorld::") + operation + ": collider " + std::to_string(id.index) +
           "/" + std::to_string(id.generation);
}

}  // namespace

// Overlaps at once in a busy frame stay well under this; the lists are made that long up
// front so that the first crowded frame of a run does not grow them.
constexpr std::size_t kReservedContacts = 256;

PhysicsWorld::PhysicsWorld() {
    candidates_.reserve(kReservedContacts);
    current_.reserve(kReservedContacts);
    found_.reserve(kReservedContacts);
    dispatchEvents_.reserve(kReservedContacts);
}
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::Add(const ColliderShape& shape, const ShapePose& pose, ContactRole role,
                             std::uint64_t userData) {
    const std::optional<WorldShape> world = WorldShape::Resolve(shape, pose);
    if (!world) {
        Log::Error("PhysicsWorld::Add: refused a shape or pose with a non-finite number");
        return {};
    }
    if (role != ContactRole::Static && role != ContactRole::Moving) {
        Log::Error("PhysicsWorld::Add: refused an unknown contact role");
        return {};
    }
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Every slot may come free at once (a room's pieces disabled together): the free
        // list grows with the slots, never while colliders are removed.
        freeSlots_.reserve(slots_.capacity());
    }
    Slot& slot = slots_[index];
    slot.shape = shape;
    slot.world = *world;
    slot.userData = userData;
    slot.role = role;
    slot.alive = true;
    slot.enabled = true;
    InsertProxy(index);
    if (role == ContactRole::Moving)
        movers_.push_back(index);
    ++liveCount_;
    return IdOf(index);
}

bool PhysicsWorld::Update(ColliderId id, const ShapePose& pose) {
    Slot* slot = Find(id, "Update");
    if (slot == nullptr)
        return false;
    // The common case, every collider of the scrolling world each frame: only moved.
    const Vec2 before = slot->world.Center();
    if (slot->world.MoveTo(pose)) {
        const Vec2 displacement = slot->world.Center() - before;
        if (slot->enabled)
            MoveProxy(*slot, displacement);
        return true;
    }
    return Apply(id, slot->shape, pose, "Update");
}

bool PhysicsWorld::Update(ColliderId id, const ColliderShape& shape, const ShapePose& pose) {
    return Find(id, "Update") != nullptr && Apply(id, shape, pose, "Update");
}

bool PhysicsWorld::Apply(ColliderId id, const ColliderShape& shape, const ShapePose& pose,
                         const char* operation) {
    Slot& slot = slots_[id.index];
    const std::optional<WorldShape> world = WorldShape::Resolve(shape, pose, &slot.world);
    if (!world) {
        Log::Error(Describe(operation, id) + ": refused a shape or pose with a non-finite number");
        return false;
    }
    const Vec2 displacement = world->Center() - slot.world.Center();
    // Copy first: `shape` may be this slot's own shape.
    const ColliderShape newShape = shape;
    slot.shape = newShape;
    slot.world = *world;
    if (slot.enabled)
        MoveProxy(slot, displacement);
    return true;
}

bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Slot* slot = Find(id, "SetEnabled");
    if (slot == nullptr)
        return false;
    if (slot->enabled == enabled)
        return true;
    slot->enabled = enabled;
    if (enabled) {
        InsertProxy(id.index);
    } else {
        tree_.Destroy(slot->proxy);
        slot->proxy = -1;
        ForgetPairs(id);
    }
    return true;
}

bool PhysicsWorld::Remove(ColliderId id) {
    Slot* slot = Find(id, "Remove");
    if (slot == nullptr)
        return false;
    if (slot->enabled)
        tree_.Destroy(slot->proxy);
    ForgetPairs(id);
    if (slot->role == ContactRole::Moving)
        std::erase(movers_, id.index);
    slot->proxy = -1;
    slot->alive = false;
    slot->enabled = false;
    --liveCount_;
    // A slot whose generation would wrap around is retired rather than risk an old id
    // matching again.
    if (++slot->generation != 0)
        freeSlots_.push_back(id.index);
    return true;
}

bool PhysicsWorld::IsAlive(ColliderId id) const {
    return FindQuietly(id) != nullptr;
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const Slot* slot = FindQuietly(id);
    return slot != nullptr && slot->enabled;
}

std::optional<platform::Bounds> PhysicsWorld::Bounds(ColliderId id) const {
    const Slot* slot = Find(id, "Bounds");
    if (slot == nullptr)
        return std::nullopt;
    const Aabb& box = slot->world.Box();
    platform::Bounds bounds;
    bounds.center = Vec3(box.Center());
    bounds.extents = Vec3(box.HalfSize());
    return bounds;
}

std::optional<std::uint64_t> PhysicsWorld::UserData(ColliderId id) const {
    const Slot* slot = Find(id, "UserData");
    if (slot == nullptr)
        return std::nullopt;
    return slot->userData;
}

std::optional<ClosestPoints> PhysicsWorld::Distance(ColliderId a, ColliderId b) const {
    const Slot* slotA = Find(a, "Distance");
    const Slot* slotB = Find(b, "Distance");
    if (slotA == nullptr || slotB == nullptr)
        return std::nullopt;
    return WorldShape::Closest(slotA->world, slotB->world);
}

void PhysicsWorld::FindContacts(std::vector<ContactEvent>& out) {
    out.clear();
    if (dispatching_) {
        Log::Error("PhysicsWorld::FindContacts: refused while contacts are being handed out");
        return;
    }
    found_.clear();
    for (const std::uint32_t m : movers_) {
        const Slot& mover = slots_[m];
        if (!mover.enabled)
            continue;
        candidates_.clear();
        tree_.Query(mover.world.SearchBox(), candidates_);
        for (const std::uint32_t o : candidates_) {
            const Slot& other = slots_[o];
            // A Moving-Moving pair is looked at once, from its lower slot.
            if (o == m || (other.role == ContactRole::Moving && o < m))
                continue;
            if (!mover.shape.isTrigger && !other.shape.isTrigger)
                continue;
            if (!WorldShape::MayTouch(mover.world, other.world) ||
                !WorldShape::Closest(mover.world, other.world).overlapped)
                continue;
            found_.push_back({IdOf(m).Key(), IdOf(o).Key()});
        }
    }
    std::sort(found_.begin(), found_.end());

    // Pairs found now but not current before are the beginnings.
    auto before = current_.begin();
    for (const Pair& pair : found_) {
        while (before != current_.end() && *before < pair)
            ++before;
        if (before != current_.end() && *before == pair)
            continue;
        const ColliderId a{static_cast<std::uint32_t>(pair.a >> 32),
                           static_cast<std::uint32_t>(pair.a)};
        const ColliderId b{static_cast<std::uint32_t>(pair.b >> 32),
                           static_cast<std::uint32_t>(pair.b)};
        out.push_back({a, b, slots_[a.index].userData, slots_[b.index].userData});
    }
    std::swap(current_, found_);
}

void PhysicsWorld::QueryBox(const Aabb& box, std::vector<std::uint64_t>& out) {
    out.clear();
    candidates_.clear();
    tree_.Query(box, candidates_);
    std::sort(candidates_.begin(), candidates_.end());
    for (const std::uint32_t index : candidates_) {
        const Slot& slot = slots_[index];
        if (slot.alive && slot.enabled && slot.world.Box().Overlaps(box))
            out.push_back(slot.userData);
    }
}

ClosestPoints PhysicsWorld::Distance(const ColliderShape& shapeA, const ShapePose& poseA,
                                     const ColliderShape& shapeB, const ShapePose& poseB) {
    const std::optional<WorldShape> a = WorldShape::Resolve(shapeA, poseA);
    const std::optional<WorldShape> b = WorldShape::Resolve(shapeB, poseB);
    if (!a || !b) {
        Log::Error("PhysicsWorld::Distance: refused a shape or pose with a non-finite number");
        ClosestPoints refused;
        refused.pointA = poseA.position;
        refused.pointB = poseB.position;
        refused.distance = std::numeric_limits<float>::infinity();
        refused.overlapped = false;
        return refused;
    }
    return WorldShape::Closest(*a, *b);
}

bool PhysicsWorld::Overlap(const ColliderShape& shapeA, const ShapePose& poseA,
                           const ColliderShape& shapeB, const ShapePose& poseB) {
    return Distance(shapeA, poseA, shapeB, poseB).overlapped;
}

PhysicsWorld::Slot* PhysicsWorld::Find(ColliderId id, const char* operation) {
    return const_cast<Slot*>(std::as_const(*this).Find(id, operation));
}

const PhysicsWorld::Slot* PhysicsWorld::Find(ColliderId id, const char* operation) const {
    const Slot* slot = FindQuietly(id);
    if (slot == nullptr)
        Log::Warning(Describe(operation, id) + " is stale or null; ignored");
    return slot;
}

const PhysicsWorld::Slot* PhysicsWorld::FindQuietly(ColliderId id) const {
    if (id.IsNull() || id.index >= slots_.size())
        return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.alive && slot.generation == id.generation ? &slot : nullptr;
}

void PhysicsWorld::InsertProxy(std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.proxy = tree_.Create(FatBox(slot.world), index);
}

void PhysicsWorld::MoveProxy(Slot& slot, Vec2 displacement) {
    if (tree_.StoredBox(slot.proxy).Contains(slot.world.SearchBox()))
        return;
    const bool jumped = displacement.Length() > kJumpSizes * slot.world.Size();
    tree_.Move(slot.proxy, FatBox(slot.world), jumped ? Vec2{} : displacement * kPredictedMoves);
    ++reinsertions_;
}

void PhysicsWorld::ForgetPairs(ColliderId id) {
    const std::uint64_t key = id.Key();
    std::erase_if(current_, [key](const Pair& p) { return p.a == key || p.b == key; });
}

bool PhysicsWorld::BeginDispatch() {
    if (dispatching_) {
        Log::Error("PhysicsWorld::DispatchContacts: refused while contacts are being handed out");
        return false;
    }
    FindContacts(dispatchEvents_);
    dispatching_ = true;
    return true;
}

}  // namespace platform
