#pragma once
// The room programme file (Data/RoomProgramme.json): the blocks a run plays, each a named
// room sequence with a repeat count, and the sequences' steps. Rooms and loot programmes
// are named after their templates and loot sequences.

#include <string>
#include <vector>

#include "scene/content/FieldLimit.h"
namespace game::content {

struct RoomProgrammeFile {
    struct Step {
        std::string comment;
        int doorWidth = 1;
        int doorType = 0;  // DoorType
        std::string loot;  // empty: the sequence's default
        std::vector<std::string> rooms;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("comment", self.comment);
            v("doorWidth", self.doorWidth);
            v("doorType", self.doorType);
            v("loot", self.loot);
            v("rooms", self.rooms);
        }
    };
    struct Sequence {
        std::string name;
        std::string defaultLoot;
        std::vector<std::string> defaultRooms;
        std::vector<Step> steps;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("name", self.name);
            v("defaultLoot", self.defaultLoot);
            v("defaultRooms", self.defaultRooms);
            v("steps", self.steps);
        }
    };
    struct Block {
        int repeatTimes = 1;
        std::string sequence;
        template <class Self, class V>
        static void Fields(Self& self, V& v) {
            v("repeatTimes", self.repeatTimes);
            v("sequence", self.sequence);
        }
    };

    std::string defaultLoot;  // the controller's, reset at every run
    std::vector<Block> blocks;
    std::vector<Sequence> sequences;

    // What the game relies on (see ContentLimits.h). A repeat count of 0 or below is allowed:
    // it keeps the programme in that block for ever.
    static constexpr FieldLimit kLimits[] = {
        {"blocks", 0, 64},
        {"blocks[].repeatTimes", -1000000, 1000000},
        {"sequences", 0, 256},
        {"sequences[].defaultRooms", 0, 64},
        {"sequences[].steps", 0, 1024},
        {"sequences[].steps[].doorWidth", 1, 5},
        {"sequences[].steps[].doorType", 0, 2},
        {"sequences[].steps[].rooms", 0, 64},
    };

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("defaultLoot", self.defaultLoot);
        v("blocks", self.blocks);
        v("sequences", self.sequences);
    }
};

}  // namespace game::content
