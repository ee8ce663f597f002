#pragma once
// Door identifiers and the geometry of one door slot of a wall.
//
// A wall has ten slots, indexed by door id: 0..5 ordinary doors, 6 a fork with two doors of
// width 1, 7 a fork with two doors of width 2, 8 a turn to the left, 9 a turn to the right.
// A fork's two exits use the columns of slots 0 and 5. -1 means no door (a closed wall).

#include <cstdint>

namespace game {

namespace DoorId {
inline constexpr int None = -1;
inline constexpr int LastSingle = 5;
inline constexpr int ForkNarrow = 6;
inline constexpr int ForkWide = 7;
inline constexpr int TurnLeft = 8;
inline constexpr int TurnRight = 9;
inline constexpr int Count = 10;
// The slots whose columns a fork's left and right exits use.
inline constexpr int ForkLeftExit = 0;
inline constexpr int ForkRightExit = 5;
}  // namespace DoorId

// Sideways offset of a fork branch or a turned room from its parent, in world units.
inline constexpr float kBranchOffset = 0.775f;

struct DoorSlot {
    int lPos = 0;   // leftmost column the door covers
    int width = 1;  // number of columns
    bool doubleDoor = false;
    bool lTurn = false;
    bool rTurn = false;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("lPos", self.lPos);
        v("width", self.width);
        v("doubleDoor", self.doubleDoor);
        v("lTurn", self.lTurn);
        v("rTurn", self.rTurn);
    }
};

}  // namespace game
