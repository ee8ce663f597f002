#pragma once
// The exit door a freshly spawned room gets for its step of the room programme.
//
//  - A room with an enemy door: a random door among 0..5 of the requested width, centred
//    (lPos 2) when the width is 1 or less. The draw is bounded; a template without such a
//    door gets the first fitting one, else the first of the width, with a warning.
//  - A turn: 9 (to the right) when the parent exits through door 0 or 1, else 8; a width
//    other than 1 warns "turn door with mismatch".
//  - A fork: 6 for width 1, 7 for width 2; another width keeps a random door 0..5.
//  - A single door: the only door of the width (double doors aside) even when it is the
//    parent's exit, or among several a random one 0..5 other than the parent's exit
//    (100 draws, then the last one with a diagnostic); none logs an error.

#include "world/DoorType.h"

namespace game {

class Wall;

class ExitDoor {
public:
    struct Request {
        int width = 1;
        DoorType type = DoorType::SINGLE;
        int parentExit = -1;  // the door the room is entered through
        bool hasEnemy = false;
    };

    // Draws made for one door before the fallbacks take over.
    static constexpr int kDraws = 100;

    // The door id for the new room's wall; timeRunning goes into the error line.
    static int Choose(const Wall& wall, const Request& request, float timeRunning);

private:
    static int FittingEnemyDoor(const Wall& wall, int width);
};

}  // namespace game
