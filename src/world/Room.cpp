/*
 * Grows the chain of rooms ahead of the cat and lays out each new one. Once a room's top edge
 * comes into view it spawns its successors from the pool, one per exit or two at a fork, and links
 * them as parent and child. A new room is linked first, then sized, given its path and filled, and
 * last moved up into place and sorted behind its parent. Those links also tell where the cat has
 * been, which branches it left and which sprites were used before; disabling a room cuts them on
 * both sides.
 */
#include "world/Room.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/GameController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "world/ExitDoor.h"
#include "world/IFogOfWar.h"
#include "world/IReColor.h"
#include "world/LootSequence.h"
#include "world/PreDoorArea.h"
#include "world/RoomColor.h"
#include "world/RoomPaths.h"
#include "world/RoomTemplate.h"

namespace game {
namespace {

using platform::Bounds;
using platform::Vec3;

std::vector<Room*>& EnabledRooms() {
    static std::vector<Room*> rooms = [] {
        std::vector<Room*> v;
        v.reserve(64);  // far more than are ever live; enabling a room never allocates
        return v;
    }();
    return rooms;
}

// Orders are computed in 64 bits and saturate here, so a very long run ends at the limit instead
// of wrapping round to the opposite end.
std::int32_t ClampOrder(std::int64_t order) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        order, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The span views the live list, so enabling or disabling a room while walking it invalidates the
// walk.
std::span<Room* const> Room::Enabled() {
    return EnabledRooms();
}

void Room::OnCreate() {
    if (platform::GameObject* o = scene().FindWithTag("GameController"))
        gc = o->GetComponent<GameController>();
    childRooms.reserve(2);  // a fork's two branches
    tilesMatrix.Reserve(kColumns, std::clamp(maxLength, 2, kMaxLength));
    renderers.reserve(128);
    colors.reserve(8);
}

void Room::OnEnable() {
    EnabledRooms().push_back(this);
}

// Cuts the links in both directions, so walks over parents or children never pass through a
// disabled room that the pool may hand out again.
void Room::OnDisable() {
    auto& rooms = EnabledRooms();
    rooms.erase(std::remove(rooms.begin(), rooms.end(), this), rooms.end());
    for (const auto& child : childRooms) {
        // A child is released only if it still names this room as its parent; one already linked
        // elsewhere keeps its new link.
        if (Room* c = child.Get(); c != nullptr && c->parentRoom.Get() == this)
            c->parentRoom.Reset();
    }
    childRooms.clear();
    if (Room* parent = parentRoom.Get()) {
        auto& siblings = parent->childRooms;
        siblings.erase(
            std::remove_if(siblings.begin(), siblings.end(),
                           [this](const platform::Handle<Room>& h) { return h.Get() == this; }),
            siblings.end());
    }
    parentRoom.Reset();
}

// A depth kept from the last use would make SetRoomDepth compute its shift from the wrong base,
// and a kept failure flag would stop the room from ever spawning a successor.
void Room::OnDespawn() {
    depthSet = false;  // the pool puts the template's sprite orders back
    spawnFailed = false;
}

// The first scalable renderer stands for the whole room. Without one the result is a zero-size box
// at the room's position, so its top edge is the room's centre.
Bounds Room::RoomBounds() const {
    if (!verticallyScalableSpriteRenderers.empty()) {
        if (const platform::SpriteRenderer* sr = verticallyScalableSpriteRenderers.front().Get())
            return sr->WorldBounds();
    }
    return Bounds(transform().Position(), Vec3::Zero());
}

// Before a depth is set, it is read back from the first renderer's order. Afterwards the stored
// value is used, since a clamped order could no longer yield the true depth.
std::int64_t Room::RoomDepth() const {
    if (depthSet)
        return roomDepth;
    if (!verticallyScalableSpriteRenderers.empty()) {
        if (const platform::SpriteRenderer* sr = verticallyScalableSpriteRenderers.front().Get())
            return static_cast<std::int64_t>(sr->SortingOrder()) - floorDepth;
    }
    return 0;
}

// Shifts every renderer under the room, inactive ones included, by the same amount, so their order
// among themselves stays as it was unless clamping sets in.
void Room::SetRoomDepth(std::int64_t value) {
    const std::int64_t shift = value - RoomDepth();
    renderers.clear();
    gameObject().GetComponentsInChildren(renderers, true);
    for (platform::SpriteRenderer* sr : renderers)
        sr->SetSortingOrder(ClampOrder(static_cast<std::int64_t>(sr->SortingOrder()) + shift));
    roomDepth = value;
    depthSet = true;
}

// The room itself counts as well as its ancestors: true means the cat is here or can still arrive
// here. Without a current room it is false.
bool Room::HasCatInParents() const {
    const GameController* controller = gc.Get();
    const Room* current = controller != nullptr ? controller->CurrentRoom() : nullptr;
    if (current == nullptr)
        return false;
    for (const Room* r = this; r != nullptr; r = r->parentRoom.Get()) {
        if (r == current)
            return true;
    }
    return false;
}

// With two branches the one nearer in x wins, and a tie goes to the first in the list. If only one
// of the two is still alive it is returned whatever the position, as is a single child.
Room* Room::GetChildAtExitPos(Vec3 position) const {
    if (childRooms.size() == 2) {
        Room* a = childRooms[0].Get();
        Room* b = childRooms[1].Get();
        if (a == nullptr || b == nullptr)
            return a != nullptr ? a : b;
        const float da = std::abs(a->transform().Position().x - position.x);
        const float db = std::abs(b->transform().Position().x - position.x);
        return db < da ? b : a;
    }
    if (childRooms.size() == 1)
        return childRooms[0].Get();
    return nullptr;
}

Room* Room::LastRoomOfSameType(const Room& room) const {
    // The chain is finite: rooms leaving the view cut their links.
    for (Room* r = parentRoom.Get(); r != nullptr; r = r->parentRoom.Get()) {
        if (r->type == room.type)
            return r;
    }
    return nullptr;
}

// Passes the call down to the last rooms of the branch, since only a room without children still
// has an open end to close.
void Room::CatGoneOtherPath() {
    if (!childRooms.empty()) {
        // Copy the handles: closing a child never changes this list, but be safe anyway.
        for (std::size_t i = 0; i < childRooms.size(); ++i) {
            if (Room* c = childRooms[i].Get())
                c->CatGoneOtherPath();
        }
        return;
    }
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr || wall.Get() == nullptr)
        return;
    const Bounds b = RoomBounds();
    const float top = camera->WorldToViewportPoint({b.center.x, b.Max().y, 0.0f}).y;
    // The exit is walled up only while it is above the view, so the change is not seen, and only
    // if the cat is neither here nor in an ancestor.
    if (top > 1.0f && !HasCatInParents() && instanceExitPos >= 0)
        wall->InitWall(b, DoorId::None, tilesMatrix);
}

// Checked each frame until the room has children or a spawn fails. The top edge must be at or
// below the top of the view, the cat must be able to arrive here, and the room must overlap the
// view sideways, so abandoned branches do not grow.
void Room::OnLateUpdate() {
    if (!childRooms.empty() || spawnFailed)
        return;
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr)
        return;
    const Bounds b = RoomBounds();
    if (camera->WorldToViewportPoint({b.center.x, b.Max().y, 0.0f}).y > 1.0f)
        return;
    if (!HasCatInParents())
        return;
    const platform::ViewRect view = camera->ViewBounds();
    if (b.Max().x < view.minX || b.Min().x > view.maxX)
        return;
    SpawnChildren();
}

// New rooms are placed with their centre on this room's top edge; SpawnRoom lifts them by half
// their height once that is known. The left branch of a fork comes first in childRooms.
void Room::SpawnChildren() {
    const Bounds b = RoomBounds();
    const float top = b.Max().y;
    switch (instanceExitPos) {
        case DoorId::ForkNarrow:
        case DoorId::ForkWide:
            SpawnRoom({b.center.x - kBranchOffset, top, 0.0f});
            SpawnRoom({b.center.x + kBranchOffset, top, 0.0f});
            break;
        case DoorId::TurnLeft:
            SpawnRoom({b.center.x - kBranchOffset, top, 0.0f});
            break;
        case DoorId::TurnRight:
            SpawnRoom({b.center.x + kBranchOffset, top, 0.0f});
            break;
        case DoorId::None:
            break;
        default:
            SpawnRoom({transform().Position().x, top, 0.0f});
            break;
    }
}

Room* Room::SpawnRoom(Vec3 position) {
    GameController* controller = gc.Get();
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    if (controller == nullptr || pool == nullptr) {
        platform::Log::Error("Room '" + gameObject().Name() +
                             "' has no controller or pool to spawn its next room");
        spawnFailed = true;
        return nullptr;
    }
    const RoomChoice r = controller->GetNextRoom(this);
    if (r.UsedUp()) {
        spawnFailed = true;  // the controller logged it
        return nullptr;
    }
    platform::GameObject* copy = pool->Spawn(r.room->name, position, 0.0f);
    Room* room = copy != nullptr ? copy->GetComponent<Room>() : nullptr;
    if (room == nullptr) {
        // The run goes on in the present room, which does not try again: a template that
        // cannot be built once never will be.
        platform::Log::Error("Room '" + gameObject().Name() + "' could not spawn '" + r.room->name +
                             "'");
        spawnFailed = true;
        if (copy != nullptr)
            pool->Despawn(*copy);
        return nullptr;
    }
    copy->transform().SetPosition(position);
    childRooms.emplace_back(room);
    // The link and the position must be in place before InitRoom, because Plan reads the parent's
    // doors, exit and x from them.
    room->parentRoom = this;

    int minimum = room->minLength, maximum = room->maxLength;
    if (minimum < 2 || maximum <= minimum) {
        platform::Log::Error("Room '" + copy->Name() + "' has no usable length range");
        minimum = std::max(2, minimum);
        maximum = std::max(minimum + 1, maximum);
    }
    // The upper end of Range is exclusive: lengths 6 to 9 give 6, 7 or 8 rows. After the repair
    // above, a range of 5 to 5 becomes 5 to 6 and gives 5.
    const int length = std::min(kMaxLength, platform::Random::Global().Range(minimum, maximum));
    // Without a wall the exit stays None, and SpawnChildren then adds nothing after that room.
    int exitDoor = DoorId::None;
    if (const Wall* w = room->wall.Get())
        exitDoor =
            ExitDoor::Choose(*w, {r.doorWidth, r.doorType, instanceExitPos, room->HasEnemy()},
                             controller->TimeRunning());
    else
        platform::Log::Error("Room '" + copy->Name() + "' has no wall");
    Room* previous = LastRoomOfSameType(*room);
    const float x = transform().Position().x;
    const Room* parent = parentRoom.Get();
    // True when the new room lies to the side of this one, or this one lies to the side of its own
    // parent, so it still holds for the room after a turn.
    const bool isForked =
        position.x != x || (parent != nullptr && parent->transform().Position().x != x);
    room->InitRoom(length, instanceExitPos, exitDoor, previous, r.loot, r.doorType, isForked);
    // Needs the height InitRoom has just set. The 0.005 lets the rooms overlap slightly instead of
    // leaving a seam.
    room->transform().Translate(
        {0.0f, room->RoomBounds().extents.y + RoomWallThickness - 0.005f, 0.0f});
    // Comes after InitRoom so that the shift also carries what was spawned into the room. With
    // this room at depth 0 and 10 new rows, the new depth is -12: an object in its row 0 sorts at
    // -12 + 10 + 3 = 1, behind this room's last row at 4.
    room->SetRoomDepth(RoomDepth() - length - 2);
    return room;
}

RoomPlan Room::Plan() const {
    RoomPlan plan;
    if (const Wall* w = wall.Get())
        plan.doors = w->Layout();
    const Room* parent = parentRoom.Get();
    plan.hasParent = parent != nullptr;
    if (parent != nullptr) {
        if (const Wall* pw = parent->wall.Get())
            plan.parentDoors = pw->Layout();
        plan.parentX = parent->transform().Position().x;
        plan.parentExit = parent->RoomExitPos();
    }
    plan.x = transform().Position().x;
    plan.tileSize = tileSize;
    plan.hasEnemy = HasEnemy();
    return plan;
}

// Starts the grid afresh; with an enemy, row 2 is blocked across all columns. The wall is built
// from RoomBounds, so the renderers must already have their new size.
void Room::InitPath() {
    tilesMatrix.Reset(kColumns, instanceLength);
    for (int row = 0; row < instanceLength; ++row) {
        const TileType t = HasEnemy() && row == 2 ? TileType::BLOCKED : TileType::NONE;
        for (int c = 0; c < kColumns; ++c)
            tilesMatrix.MarkCustomCells(c, row, t);
    }
    if (Wall* w = wall.Get())
        w->InitWall(RoomBounds(), instanceExitPos, tilesMatrix);
}

void Room::PlaceEntranceArea() {
    // The area in front of the entrance is row 0 and the dog's door opens on its lane
    // (row 2), whatever the room's length.
    for (platform::Transform* child : transform().Children()) {
        platform::GameObject& o = child->gameObject();
        float row = -1.0f;
        if (o.GetComponent<PreDoorArea>() != nullptr)
            row = 0.0f;
        else if (&o == enemyDoor.Get())
            row = 2.0f;
        if (row < 0.0f)
            continue;
        Vec3 p = child->LocalPosition();
        // The local origin is the room's centre, so rows count up from -length / 2: with tiles of
        // 1 and 8 rows, row 0 is centred at -3.5 and row 2 at -1.5.
        p.y = -length * 0.5f + tileSize * (row + 0.5f);
        child->SetLocalPosition(p);
    }
}

void Room::InitRoom(int roomLength, int entryDoorId, int exitDoorId, Room* previousOfSameType,
                    LootSequence* lootSequence, DoorType exitType, bool isForked) {
    doorType = exitType;
    forked = isForked;
    instanceExitPos = exitDoorId;
    instanceEntrancePos = entryDoorId;
    instanceLength = std::clamp(roomLength, 2, kMaxLength);
    length = tileSize * static_cast<float>(instanceLength);

    // Exits beyond the single doors get side parts shorter by one wall thickness.
    const float extra = exitDoorId > DoorId::LastSingle ? 0.0f : RoomWallThickness;
    for (const auto& handle : verticallyScalableSpriteRenderers) {
        platform::SpriteRenderer* sr = handle.Get();
        if (sr == nullptr)
            continue;
        const float height = length + extra;
        sr->SetSize({sr->Size().x, height});
        if (auto* box = sr->gameObject().GetComponent<platform::BoxCollider>())
            box->SetSize({box->Size().x, height});
        if (sr != floor.Get()) {
            Vec3 p = sr->transform().LocalPosition();
            // Moving the shorter part down by half a thickness keeps its bottom edge in place, so
            // only the top recedes. With length 8 and thickness 1 it spans -4.5 to 3.5 instead of
            // -4.5 to 4.5.
            p.y = extra != 0.0f ? 0.0f : -0.5f * RoomWallThickness;
            sr->transform().SetLocalPosition(p);
        }
    }

    if (platform::SpriteRenderer* f = floor.Get()) {
        platform::SpritePtr excluded;
        if (previousOfSameType != nullptr && previousOfSameType->floor)
            excluded = previousOfSameType->floor->GetSprite();
        f->SetSprite(RandomOtherT<platform::SpritePtr>(excluded, floorTiles));
        f->SetSize({kColumns * tileSize, length});
    }
    if (platform::SpriteRenderer* c = carpet.Get()) {
        // About half the time the carpet keeps the sprite it already has.
        if (!carpetColors.empty() && platform::Random::Global().Value() > 0.5f) {
            c->SetSprite(carpetColors[static_cast<std::size_t>(
                platform::Random::Global().Range(0, static_cast<int>(carpetColors.size())))]);
        }
    }

    colors.clear();
    if (Wall* w = wall.Get())
        w->gameObject().GetComponentsInChildren(colors, true);
    if (!verticallyScalableSpriteRenderers.empty()) {
        if (platform::SpriteRenderer* first = verticallyScalableSpriteRenderers.front().Get())
            if (auto* rc = first->gameObject().GetComponent<RoomColor>())
                colors.push_back(rc);
    }
    // Clears the tint these parts carried; ReColorChildren runs further down, once the room's
    // content is in place.
    for (RoomColor* rc : colors)
        rc->SetTrueColor(platform::Color::White());

    if (Wall* w = wall.Get(); w != nullptr && !w->wall_horiz.empty() && w->wall_horiz.front()) {
        platform::SpritePtr excluded;
        if (previousOfSameType != nullptr && previousOfSameType->wall) {
            if (auto* sr = previousOfSameType->wall->gameObject()
                               .GetComponentInChildren<platform::SpriteRenderer>(true))
                excluded = sr->GetSprite();
        }
        w->wall_horiz.front()->SetSprite(RandomOtherT<platform::SpritePtr>(excluded, wallpapers));
    }

    // The order matters from here on: the grid is reset, the path is marked in it, and only then
    // may the filler place things around that path.
    InitPath();
    PlaceEntranceArea();

    const RoomPaths paths =
        LayRoomPaths(tilesMatrix, Plan(), instanceEntrancePos, exitDoorId, forked,
                     [](int lo, int hi) { return platform::Random::Global().Range(lo, hi); });
    // The entrance passed in is replaced by the one the path was actually laid from.
    instanceEntrancePos = paths.entrance;
    entranceColumn = paths.entranceColumn;
    exitColumns = paths.exitColumns;
    exitColumnCount = paths.exitCount;
    // The path must reach every exit door, or furniture could close the way.
    if (!paths.connected)
        platform::Log::Warning("Room '" + gameObject().Name() +
                               "': no way from the entrance to exit " + std::to_string(exitDoorId));

    // Without a loot sequence the room stays unfurnished, but it is still recoloured and fogged.
    if (lootSequence != nullptr) {
        if (IRoomFiller* filler = spawner.Get())
            filler->FillNextRoom(*this, transform(), tileSize, tilesMatrix, *lootSequence, forked);
    }
    if (auto recolor = InterfaceRef<IReColor>::On(gameObject()))
        recolor->ReColorChildren();
    if (auto fog = InterfaceRef<IFogOfWar>::On(gameObject())) {
        // The fog covers what the spawner just put in the room too.
        if (lootSequence != nullptr && spawner)
            fog->UpdateChildrenList();
        fog->RunFogCalc();
    }
}

}  // namespace game
