/*
 * Finds the sideways positions at a room's entrance from which the cat can steer to an exit.
 * DoorBands turns the plan's doors into column intervals, SetCat fills a table of the lanes clear
 * of each set of blocked columns, and EntryLanes spreads a bit set of lanes from the exits back to
 * the entrance. The table and the step length both depend on the cat, so SetCat has to come before
 * a search for a different one. EntryLanes overwrites a row buffer, so one object serves one
 * search at a time.
 */
#include "world/TurnRateWay.h"

#include <algorithm>
#include <cmath>

#include "world/DoorSlot.h"

namespace game {
namespace {

constexpr std::uint64_t kAllLanes = (std::uint64_t{1} << TurnRateWay::kLanes) - 1;
// Slack for float rounding, so a cat exactly touching an edge counts as clear.
constexpr float kEps = 1e-4f;

TurnRateWay::Band DoorBand(std::span<const DoorSlot> doors, int id, int widen) {
    const int l = RoomMap::DoorLeftPos(doors, id);
    const int w = RoomMap::DoorWidth(doors, id);
    // An absent door gives the empty band, in which no lane fits.
    if (l < 0 || w <= 0)
        return {};
    // Widened on both sides, then kept on the floor: a door of width 2 at column 0 with widen 1
    // becomes [0, 3).
    const int from = std::clamp(l - widen, 0, TurnRateWay::kColumns);
    const int to = std::clamp(l + w + widen, 0, TurnRateWay::kColumns);
    return {static_cast<float>(from), static_cast<float>(to)};
}

// The parent's open door seen from a room beside it (a branch or a turned room).
TurnRateWay::Band AsideBand(const RoomPlan& plan, int entrance) {
    const int id = plan.parentExit;
    const bool fork = id == DoorId::ForkNarrow || id == DoorId::ForkWide;
    const bool turn = id == DoorId::TurnLeft || id == DoorId::TurnRight;
    const float tile = std::isfinite(plan.tileSize) && plan.tileSize > 1e-4f ? plan.tileSize : 0.3f;
    // Where the parent's column 0 starts in this room's columns.
    const float shift = (plan.parentX - plan.x) / tile;
    // A parent in line, or one so far aside that the floors do not overlap, is handled by the
    // entrance door in the parent's own columns.
    if (!(fork || turn) || !std::isfinite(shift) || std::abs(shift) < kEps ||
        std::abs(shift) >= static_cast<float>(TurnRateWay::kColumns))
        return DoorBand(plan.parentDoors, entrance, 0);
    const int l = RoomMap::DoorLeftPos(plan.parentDoors, id);
    const int w = RoomMap::DoorWidth(plan.parentDoors, id);
    if (l < 0 || w <= 0)
        return {};
    float from = static_cast<float>(l) + shift;
    float to = static_cast<float>(l + w) + shift;
    if (fork) {
        // The parent's column 2.5 in this room's columns. With shift 1.5, a door over all five
        // columns spans 1.5 to 6.5 and is cut at 4; with shift -1.5 it spans -1.5 to 3.5 and
        // starts at 1.
        const float middle = static_cast<float>(TurnRateWay::kColumns) * 0.5f + shift;
        if (shift > 0.0f)
            to = std::min(to, middle);  // the left branch: the door's left half
        else
            from = std::max(from, middle);
    }
    from = std::clamp(from, 0.0f, static_cast<float>(TurnRateWay::kColumns));
    to = std::clamp(to, 0.0f, static_cast<float>(TurnRateWay::kColumns));
    return to > from ? TurnRateWay::Band{from, to} : TurnRateWay::Band{};
}

}  // namespace

TurnRateWay::Ends TurnRateWay::DoorBands(const RoomPlan& plan, int entrance, int exitId) {
    Ends ends;
    // A first room has no door below: the cat starts inside, around its entrance cells.
    ends.entrance = plan.hasParent ? AsideBand(plan, entrance) : DoorBand(plan.doors, entrance, 1);
    const auto add = [&](int id) {
        const Band b = DoorBand(plan.doors, id, 0);
        // Absent doors are skipped, so the exits stay packed from index 0.
        if (b.to > b.from)
            ends.exits[ends.exitCount++] = b;
    };
    if (exitId == DoorId::ForkWide || exitId == DoorId::ForkNarrow) {
        add(DoorId::ForkLeftExit);
        add(DoorId::ForkRightExit);
    } else if (exitId != DoorId::None) {
        add(exitId);
    }
    return ends;
}

TurnRateWay::TurnRateWay() {
    rowBlocked_.reserve(kReservedRows);
    // Fills the lane table for the default cat, so a search before any other SetCat call has one
    // to read.
    SetCat(turnRate_, radius_);
}

void TurnRateWay::SetCat(float turnRate, float catRadius) {
    // A reading that is not finite becomes the strictest case, the slowest turn here and the
    // widest cat below.
    turnRate_ =
        std::isfinite(turnRate) ? std::clamp(turnRate, kMinTurnRate, kMaxTurnRate) : kMinTurnRate;
    radius_ = std::isfinite(catRadius) ? std::clamp(catRadius, 0.0f, 0.49f) : 0.49f;
    // Bit c stands for column c. All 32 sets are worked out ahead, so a search step costs one
    // lookup. With radius 0.35 and only column 2 blocked, lanes 3 to 12 and 27 to 36 are clear:
    // lane 12 is centred at 1.5625 and ends at 1.9125, while lane 13 would reach 2.0375.
    for (std::uint32_t blocked = 0; blocked < freeByBlocked_.size(); ++blocked) {
        std::uint64_t lanes = 0;
        for (int i = 0; i < kLanes; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) / kLanesPerColumn;
            bool clear = x - radius_ >= -kEps && x + radius_ <= kColumns + kEps;
            for (int c = 0; c < kColumns && clear; ++c) {
                if ((blocked >> c) & 1u)
                    clear = x + radius_ <= static_cast<float>(c) + kEps ||
                            x - radius_ >= static_cast<float>(c + 1) - kEps;
            }
            if (clear)
                lanes |= std::uint64_t{1} << i;
        }
        freeByBlocked_[blocked] = lanes;
    }
}

std::uint64_t TurnRateWay::FreeLanes(std::uint32_t blockedColumns) const {
    return freeByBlocked_[blockedColumns & 31u];
}

std::uint64_t TurnRateWay::LanesInside(Band band) const {
    std::uint64_t lanes = 0;
    for (int i = 0; i < kLanes; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / kLanesPerColumn;
        if (x - radius_ >= band.from - kEps && x + radius_ <= band.to + kEps)
            lanes |= std::uint64_t{1} << i;
    }
    return lanes;
}

std::uint64_t TurnRateWay::EntryLanes(const RoomMap& map, const Ends& ends, Footprint extra) {
    const int n = map.Rows();
    if (n <= 0 || ends.exitCount == 0)
        return 0;
    rowBlocked_.assign(static_cast<std::size_t>(n), 0u);
    for (int r = 0; r < n; ++r) {
        std::uint32_t bits = 0;
        for (int c = 0; c < kColumns; ++c)
            if (map.Map(c, r) == TileType::OBSTACLE)
                bits |= 1u << c;
        rowBlocked_[static_cast<std::size_t>(r)] = bits;
    }
    for (int dy = 0; dy < extra.size.y; ++dy) {
        const int r = extra.cell.y + dy;
        if (r < 0 || r >= n)
            continue;
        for (int dx = 0; dx < extra.size.x; ++dx) {
            const int c = extra.cell.x + dx;
            if (c >= 0 && c < kColumns)
                rowBlocked_[static_cast<std::size_t>(r)] |= 1u << c;
        }
    }
    const std::uint64_t entrance = LanesInside(ends.entrance);
    std::uint64_t exits = 0;
    // Each exit is tested by itself, so a cat straddling two neighbouring doors is in neither.
    for (std::size_t e = 0; e < ends.exitCount && e < ends.exits.size(); ++e)
        exits |= LanesInside(ends.exits[e]);

    // One lane per step at the full turn rate; a whole number of steps no shorter than
    // that, so the search never turns faster than the cat.
    const float perStep = 1.0f / (kLanesPerColumn * turnRate_);
    // Rounding down makes the steps longer, not shorter: 7 rows at turn rate 0.6 give 7 / 0.2083 =
    // 33.6, so 33 steps of about 0.212 rows.
    const int steps = std::max(1, static_cast<int>(std::floor(static_cast<float>(n) / perStep)));
    const float h = static_cast<float>(n) / static_cast<float>(steps);
    const auto lanesAt = [&](int s) {
        const float y = static_cast<float>(s) * h;
        // The rows the cat overlaps at height y: with radius 0.35 and y 2.2 it covers 1.85 to
        // 2.55, so rows 1 and 2. The slack leaves out a row it merely touches.
        const int lo = std::max(0, static_cast<int>(std::floor(y - radius_ + kEps)));
        const int hi = std::min(n - 1, static_cast<int>(std::ceil(y + radius_ - kEps)) - 1);
        std::uint32_t blocked = 0;
        for (int r = lo; r <= hi; ++r)
            blocked |= rowBlocked_[static_cast<std::size_t>(r)];
        std::uint64_t lanes = FreeLanes(blocked);
        if (y - radius_ < -kEps)
            lanes &= entrance;
        if (y + radius_ > static_cast<float>(n) + kEps)
            lanes &= exits;
        return lanes;
    };
    std::uint64_t reach = lanesAt(steps) & exits;
    // A lane survives if it is clear now and it or a neighbour was good one step later: lane 10
    // alone can become 9, 10 and 11. An empty set cannot grow again, so the loop stops there.
    for (int s = steps - 1; s >= 0 && reach != 0; --s)
        reach = lanesAt(s) & (reach | (reach << 1) | (reach >> 1)) & kAllLanes;
    // Needed for a radius of 0, where the door test in lanesAt does not apply at y 0; the exits
    // are masked at the start for the same reason.
    return reach & entrance;
}

}  // namespace game
