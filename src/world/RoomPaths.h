#pragma once
// Lays a room's walking paths on its grids, as a room does once its wall is set up: the
// cells reserved in front of a wide fork, one column drawn inside each exit door, the rows
// in front of the entrance and the exits, one entrance cell drawn in row 1, the path grown
// toward the exits, and a connector wherever the growth does not reach an exit.
//
// The column draws come from draw(lo, hi), a uniform integer in [lo, hi): the room passes
// the game's generator, the content checker walks every choice. Without connect the
// connector is left out and `connected` only tells whether the growth reached every exit.

#include <algorithm>
#include <array>
#include <cstddef>

#include "world/RoomMap.h"

namespace game {

struct RoomPaths {
    int entrance = -1;        // the entrance id after normalising forks and turns
    int entranceColumn = -1;  // -1 without an entrance door
    std::array<int, 2> exitIds{};
    std::array<int, 2> exitColumns{};
    std::size_t exitCount = 0;
    bool connected = true;  // every exit is reached from the entrance
};

template <class Draw>
RoomPaths LayRoomPaths(RoomMap& map, const RoomPlan& plan, int entranceId, int exitId, bool forked,
                       Draw&& draw, bool connect = true) {
    RoomPaths out;
    const int last = map.Rows() - 1;
    if (exitId == DoorId::ForkWide) {
        for (const int c : {0, 2, 4})
            map.MarkCustomCells(c, last, TileType::AREA);
    }
    if (exitId == DoorId::ForkWide || exitId == DoorId::ForkNarrow) {
        out.exitIds = {DoorId::ForkLeftExit, DoorId::ForkRightExit};
        out.exitCount = 2;
    } else if (exitId != DoorId::None) {
        out.exitIds = {exitId, 0};
        out.exitCount = 1;
    }
    for (std::size_t i = 0; i < out.exitCount; ++i) {
        const int l = RoomMap::DoorLeftPos(plan.doors, out.exitIds[i]);
        const int w = RoomMap::DoorWidth(plan.doors, out.exitIds[i]);
        out.exitColumns[i] = l + draw(0, std::max(1, w));
    }
    const std::span<const int> exits(out.exitIds.data(), out.exitCount);
    out.entrance = map.MarkPredoorAreasAsPath(plan, entranceId, exits, forked);
    if (out.entrance >= 0) {
        const int l = RoomMap::DoorLeftPos(plan.doors, out.entrance);
        const int w = RoomMap::DoorWidth(plan.doors, out.entrance);
        if (l >= 0 && w > 0) {
            out.entranceColumn = draw(l, l + w);
            map.MarkCustomCells(out.entranceColumn, 1, TileType::PATH);
        }
    }
    map.MarkPaths(std::span<const int>(out.exitColumns.data(), out.exitCount));
    if (out.entranceColumn >= 0 && out.exitCount > 0) {
        if (connect) {
            out.connected = map.ConnectExits(plan, out.entranceColumn, exits);
        } else {
            for (const int e : exits)
                out.connected = out.connected && map.ExitReached(plan, out.entranceColumn, e);
        }
    }
    return out;
}

}  // namespace game
