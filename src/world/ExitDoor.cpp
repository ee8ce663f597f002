/*
 * Picks a door id for a new room's wall from the request and the wall's own slots. Choose hands
 * enemy rooms to FittingEnemyDoor, settles turns and forks from the request alone, and searches
 * the layout just for single doors. The random searches are bounded and end in a fallback, so a
 * call returns an id even when nothing fits.
 */
#include "world/ExitDoor.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "world/Wall.h"

namespace game {
namespace {

int Draw() {
    // The upper bound is exclusive: the draw is 0..5, never a fork or a turn.
    return platform::Random::Global().Range(0, DoorId::LastSingle + 1);
}

std::string RoomName(const Wall& wall) {
    const platform::GameObject* room = wall.gameObject().Parent();
    return room != nullptr ? room->Name() : wall.gameObject().Name();
}

}  // namespace

int ExitDoor::FittingEnemyDoor(const Wall& w, int width) {
    // The column counts for narrow doors alone; a door of width 2 fits wherever it starts.
    auto fits = [&](int b) { return w.DoorWidth(b) == width && (width > 1 || w.DoorLPos(b) == 2); };
    int b = Draw();
    for (int draw = 0; !fits(b) && draw < kDraws; ++draw)
        b = Draw();
    if (fits(b))
        return b;
    // The template offers no fitting door: take the first that fits, else one of the width.
    for (int i = 0; i <= DoorId::LastSingle; ++i)
        if (fits(i))
            return i;
    // This scan can add something for narrow doors only, since for wider ones it repeats the test
    // above.
    for (int i = 0; i <= DoorId::LastSingle; ++i)
        if (w.DoorWidth(i) == width)
            return i;
    platform::Log::Warning("Room '" + RoomName(w) + "' has no enemy door of width " +
                           std::to_string(width));
    return b;
}

int ExitDoor::Choose(const Wall& w, const Request& r, float timeRunning) {
    if (r.hasEnemy)
        return FittingEnemyDoor(w, r.width);
    // Drawn before the type is known because several fallbacks below return it; a turn overwrites
    // it.
    int b = Draw();
    switch (r.type) {
        case DoorType::TURN:
            b = (r.parentExit == 0 || r.parentExit == 1) ? DoorId::TurnRight : DoorId::TurnLeft;
            if (r.width != 1)
                platform::Log::Warning("turn door with mismatch");
            return b;
        case DoorType::DOUBLE:
            if (r.width == 1)
                return DoorId::ForkNarrow;
            if (r.width == 2)
                return DoorId::ForkWide;
            return b;
        case DoorType::SINGLE:
            break;
    }
    const std::span<const DoorSlot> slots = w.Layout();
    int matching = 0, only = -1;
    // Keeps the last match, which is meaningful when the count ends at exactly 1.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].width == r.width && !slots[i].doubleDoor) {
            ++matching;
            only = static_cast<int>(i);
        }
    }
    if (matching == 0) {
        platform::Log::Error("issue with available doors with width at time " +
                             std::to_string(timeRunning));
        return b;
    }
    // Returned without comparing it to the parent's exit: if they were equal, the draws below
    // would reject it every time.
    if (matching == 1)
        return only;
    auto accepted = [&](int d) { return d != r.parentExit && w.DoorWidth(d) == r.width; };
    for (int draw = 0; !accepted(b) && draw < kDraws; ++draw)
        b = Draw();
    if (!accepted(b)) {
        platform::Log::Warning("RoomExitPos: " + std::to_string(r.parentExit));
        platform::Log::Warning("newExitDoorId: " + std::to_string(b));
        platform::Log::Warning("newRoom.Wall: " + std::to_string(w.DoorWidth(b)));
        platform::Log::Warning("r.Item2: " + std::to_string(r.width));
        platform::Log::Warning(std::to_string(matching));
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].width == r.width && !slots[i].doubleDoor)
                platform::Log::Warning(
                    "w:" + std::to_string(slots[i].width) + "  " +
                    (w.doors[i] ? w.doors[i]->gameObject().Name() : std::string("?")));
        }
    }
    return b;
}

}  // namespace game
