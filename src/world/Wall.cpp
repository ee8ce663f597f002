/*
 * Sets a room's wall up for one door and hangs random decorations in columns the door leaves free,
 * marking them in the room's map. InitWall does the whole job and can run again on a reused wall,
 * as it first undoes the previous door and decorations. The door queries read a copy of the doors'
 * slots, which has to be refreshed before they are used.
 */
#include "world/Wall.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/pool/ObjectPool.h"
#include "platform/random/Random.h"
#include "world/RandomDecor.h"
#include "world/RoomMap.h"

namespace game {

void Wall::RefreshLayout() const {
    layout.resize(doors.size());
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (const Door* d = doors[i].Get()) {
            layout[i] = d->slot;
        } else {
            // A missing door gets a filler entry; skipping it would shift the index of the doors
            // after it.
            layout[i] = DoorSlot{-1, -1, false, false, false};
        }
    }
}

std::span<const DoorSlot> Wall::Layout() const {
    // Only a changed door count is noticed here; a slot edited in place shows up at the next
    // InitWall.
    if (layout.size() != doors.size())
        RefreshLayout();
    return layout;
}

int Wall::DoorLPos(int id) const {
    return RoomMap::DoorLeftPos(Layout(), id);
}

int Wall::DoorWidth(int id) const {
    return RoomMap::DoorWidth(Layout(), id);
}

void Wall::TakeDownDecorations() {
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    for (const auto& handle : decorations) {
        platform::GameObject* d = handle.Get();
        // Only the ones still hanging here: a recycled room took its own along.
        if (d == nullptr || pool == nullptr || !d->ActiveSelf() ||
            d->transform().Parent() != &transform())
            continue;
        pool->Despawn(*d);
    }
    decorations.clear();
}

void Wall::OnCreate() {
    // Set up once, so hanging decorations later allocates nothing.
    decorations.reserve(3);
    remaining.reserve(decor.size());
    usedSprites.reserve(4);
    RefreshLayout();
}

void Wall::OnDespawn() {
    // The pool gives the decorations back with the room.
    decorations.clear();
}

void Wall::InitWall(const platform::Bounds& floor, int doorId, RoomMap& room_map) {
    // DoorLPos and DoorWidth below read this copy, so it must match the doors as they are now.
    RefreshLayout();
    platform::Vec3 p = transform().LocalPosition();
    p.y = wallPaddingY + floor.extents.y + WallThickness;
    transform().SetLocalPosition(p);

    // Back to the closed wall first, with doors hidden and joints shown, so nothing of an earlier
    // door remains.
    for (const auto& door : doors) {
        if (Door* d = door.Get())
            d->gameObject().SetActive(false);
    }
    for (const auto& joint : joints) {
        if (platform::GameObject* j = joint.Get())
            j->SetActive(true);
    }
    // A negative id leaves the wall closed silently; an id past the list also leaves it closed but
    // is logged.
    const bool open = doorId >= 0 && static_cast<std::size_t>(doorId) < doors.size();
    if (open) {
        if (Door* d = doors[static_cast<std::size_t>(doorId)].Get())
            d->gameObject().SetActive(true);
        if (doorId > DoorId::LastSingle) {
            for (const auto& joint : joints) {
                if (platform::GameObject* j = joint.Get())
                    j->SetActive(false);
            }
        }
    } else if (doorId >= 0) {
        platform::Log::Error("Wall: no door slot " + std::to_string(doorId));
    }

    TakeDownDecorations();
    // Holds the template indices not hung yet; each pick is erased, so no template is used twice
    // on one wall.
    remaining.clear();
    for (int i = 0; i < static_cast<int>(decor.size()); ++i)
        remaining.push_back(i);
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    const int l = open ? DoorLPos(doorId) : -1;
    const int w = open ? DoorWidth(doorId) : 0;
    std::int32_t order = 1;
    if (!wall_horiz.empty()) {
        // Decorations draw just above the last wall piece, or at order 1 when there is none.
        if (const platform::SpriteRenderer* last = wall_horiz.back().Get())
            order = last->SortingOrder() + 1;
    }
    for (int i = 0; i < 3; ++i) {
        // Only columns 0 to 2 are tried. A door at column 1 of width 2 leaves just column 0, and a
        // closed wall leaves all three. A free column then has 2 chances in 10, as draws 0 to 7
        // are turned down.
        const bool outside = !open || i < l || i >= l + w;
        if (!outside || platform::Random::Global().Range(0, 10) < 8 || remaining.empty())
            continue;
        const int pick = platform::Random::Global().Range(0, static_cast<int>(remaining.size()));
        const int templateIndex = remaining[static_cast<std::size_t>(pick)];
        remaining.erase(remaining.begin() + pick);
        if (pool == nullptr)
            continue;
        platform::GameObject* d = pool->Spawn(decor[static_cast<std::size_t>(templateIndex)],
                                              transform().Position(), 0.0f, &gameObject());
        if (d == nullptr)
            continue;  // the pool logged it
        // Column 2 is the wall's middle, so columns 0, 1 and 2 land at x -0.6, -0.3 and 0.
        d->transform().SetLocalPosition({(static_cast<float>(i) - 2.0f) * 0.3f, 0.05f, 0.0f});
        if (auto* sr = d->GetComponent<platform::SpriteRenderer>())
            sr->SetSortingOrder(order);
        if (auto* rd = d->GetComponent<RandomDecor>()) {
            // A fresh list for each: the used ids are indices into one template's own
            // pictures, and a wall never takes one template twice, so another decoration's
            // ids would only bar unrelated pictures.
            usedSprites.clear();
            rd->Randomize(&usedSprites);
        }
        decorations.emplace_back(d);
        // Reached only once the decoration has spawned, so a failed spawn leaves the cell's code
        // as it was.
        room_map.SetMap(i, room_map.Rows() - 1, TileType::DECOR);
    }
}

}  // namespace game
