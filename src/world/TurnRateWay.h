#pragma once
// Whether the cat can steer through a room's cells at its turn rate: while the room scrolls
// down by one row the cat moves sideways by at most `turnRate` columns (its sideways speed
// over the scroll speed; both follow the speed curve and the boosts alike, so the ratio
// holds at every speed). A grid path that steps one column per row is not enough for a cat
// that covers 0.6 of a column per row; the furniture around such a bend decides.
//
// The cat is a square of half side `catRadius` (cells) around its centre; it must touch no
// cell whose `map` code is OBSTACLE, stay inside the five columns, and be inside the door
// opening while it is within that distance of the entrance (row 0's bottom edge) or an exit
// (the last row's top edge). Pickups, the dogs' lanes and reserved cells do not stop it.
//
// The search runs on lanes (kLanesPerColumn to a column) by steps (as far as the room
// scrolls while the cat moves by one lane), each step keeping its lane or taking a
// neighbour, backward from the exits: the result is the set of entrance lanes (bit i for
// lane i, centre at (i + 0.5) / kLanesPerColumn columns) from which some exit is reached.
// An extra footprint can be laid on top of the map, so a placement is tried without
// writing it. Reusing a way allocates nothing once it has seen the longest room.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "world/GridVec.h"
#include "world/RoomMap.h"

namespace game {

class TurnRateWay {
public:
    static constexpr int kLanesPerColumn = 8;
    static constexpr int kColumns = 5;
    static constexpr int kLanes = kLanesPerColumn * kColumns;  // fits a 64-bit mask
    // The searches are bounded whatever the speeds read: a slower turn than this is taken
    // as this (steps stay below kMaxStepsPerRow per row).
    static constexpr float kMinTurnRate = 0.05f;
    static constexpr float kMaxTurnRate = 8.0f;

    // A door opening, in columns from the room's left edge: [from, to).
    struct Band {
        float from = 0.0f;
        float to = 0.0f;
    };
    struct Ends {
        Band entrance;
        std::array<Band, 2> exits{};
        std::size_t exitCount = 0;
    };
    // A footprint laid on top of the map for one search; size 0 lays nothing.
    struct Footprint {
        GridVec cell;
        GridVec size;
    };

    // The door openings a laid room is entered and left through. In line with its parent,
    // row 0 lies under the parent's door of the (normalised) entrance id; a fork's branch or
    // a turned room stands kBranchOffset aside, not a whole number of columns, so there the
    // parent's open door (`parentExit`) is placed in this room's columns at the real offset,
    // a fork's door cut at the parent's middle (the cat takes the nearer branch), and kept
    // on this room's floor. A room without parent uses the cells marked around its own
    // entrance. The exits are the exit door or both fork exits.
    static Ends DoorBands(const RoomPlan& plan, int entrance, int exitId);

    // Room for the longest room's rows, so a search allocates nothing.
    TurnRateWay();

    // turnRate in columns per row (clamped to the bounds above), catRadius in cells
    // (clamped to 0..0.49).
    void SetCat(float turnRate, float catRadius);
    float TurnRate() const { return turnRate_; }
    float CatRadius() const { return radius_; }

    // The entrance lanes from which an exit is reached on the map (with `extra` taken too).
    std::uint64_t EntryLanes(const RoomMap& map, const Ends& ends, Footprint extra = {});
    // The lanes whose cat lies inside the band.
    std::uint64_t LanesInside(Band band) const;

private:
    std::uint64_t FreeLanes(std::uint32_t blockedColumns) const;

    static constexpr std::size_t kReservedRows = 64;  // the longest room

    float turnRate_ = 0.6f;
    float radius_ = 0.35f;
    std::array<std::uint64_t, 32> freeByBlocked_{};  // lanes clear of each set of columns
    std::vector<std::uint32_t> rowBlocked_;          // OBSTACLE columns of each row
};

}  // namespace game
