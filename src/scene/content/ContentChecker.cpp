/*
 * Runs loaded content through range checks, cross-field rules, walking-path layouts and furniture
 * fits, appending one line of text per violation to a shared list. Check drives the order:
 * CheckLimits goes first, and a report there ends the run, so the later checks work on numbers
 * already in range. CheckRules then compares fields with each other and with the linked blocks and
 * sequences. CheckRoomPaths lays rooms through LayRoomPaths, with an Odometer in place of the
 * random column draws. The content itself is only read.
 */
#include "scene/content/ContentChecker.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string_view>

#include "scene/content/CheckHelpers.h"
#include "scene/content/ContentLimits.h"
#include "scene/content/FurnitureFits.h"
#include "scene/content/GameContent.h"
#include "world/Room.h"
#include "world/RoomPaths.h"

namespace game::content {
namespace {

using Violations = std::vector<std::string>;

// These asserts tie literals kept elsewhere to the enums and grid size: if a kind is added or the
// grid grows, the build stops here until the limit tables follow.
static_assert(Room::kMaxLength == 64, "RoomTemplatesFile::kLimits stops lengths at the grids'");
static_assert(static_cast<int>(RoomType::MAIN_E) == 6 && static_cast<int>(DoorType::TURN) == 2 &&
                  static_cast<int>(LootType::DOG) == 3,
              "the kinds' ranges in the *File.h limits follow the enums");

// A door inside the five columns (wide arithmetic: the slot may be anything read).
bool InsideWall(const DoorSlot& d) {
    // With five columns, a door at column 3 of width 2 ends at 5 and fits, while one at column 4
    // of width 2 ends at 6 and does not. Widening lPos before the sum keeps a huge slot value from
    // overflowing.
    return d.width >= 1 && d.lPos >= 0 &&
           static_cast<std::int64_t>(d.lPos) + d.width <= Room::kColumns;
}

bool InsideWall(const std::vector<DoorSlot>& slots) {
    return std::all_of(slots.begin(), slots.end(), [](const DoorSlot& d) { return InsideWall(d); });
}

void CheckLayouts(const RoomTemplatesFile& rooms, Violations& out) {
    const std::string_view file = GameContent::kRoomTemplatesFile;
    for (std::size_t i = 0; i < rooms.doorLayouts.size(); ++i) {
        const auto& layout = rooms.doorLayouts[i];
        const std::string at = Index("doorLayouts", i);
        // A short wall gets this one line and no slot checks, since the rules below are tied to
        // fixed slot numbers. A wall with more slots than needed is accepted, and its extra slots
        // are checked as well.
        if (layout.slots.size() < static_cast<std::size_t>(DoorId::Count)) {
            out.push_back(
                At(file, at + ".slots",
                   "a wall needs ten door slots, this has " + std::to_string(layout.slots.size())));
            continue;
        }
        for (std::size_t s = 0; s < layout.slots.size(); ++s) {
            const DoorSlot& d = layout.slots[s];
            const std::string slot = Index(at + ".slots", s);
            if (!InsideWall(d))
                out.push_back(At(file, slot, "the door must lie inside the five columns"));
            // The test works both ways: a fork slot must be double and every other slot must not
            // be. The turn flags are checked one way only, so a turn flag on another slot is not
            // reported.
            const bool fork = s == DoorId::ForkNarrow || s == DoorId::ForkWide;
            if (d.doubleDoor != fork)
                out.push_back(At(file, slot + ".doubleDoor",
                                 fork ? "slots 6 and 7 are the forks" : "only slots 6 and 7 fork"));
            if (s == DoorId::TurnLeft && !d.lTurn)
                out.push_back(At(file, slot + ".lTurn", "slot 8 turns left"));
            if (s == DoorId::TurnRight && !d.rTurn)
                out.push_back(At(file, slot + ".rTurn", "slot 9 turns right"));
        }
    }
}

// Depths count down from the first room's; the offsets of a room's sprites and of the cat
// on top of it must stay inside the 32-bit range the renderer sorts by.
void CheckDepthRange(const GameContent& c, Violations& out) {
    const auto& g = c.rooms.geometry;
    // The largest offset any of the room's own sprites adds to its depth. The wall counts one
    // higher than its order, and it is widened before the addition so the sum cannot wrap.
    const std::int64_t spriteOffset = std::max<std::int64_t>(
        {g.floorOrder, g.sideWallOrder, g.carpetOrder, std::int64_t{g.wallOrder} + 1, g.doorOrder});
    for (std::size_t i = 0; i < c.rooms.templates.size(); ++i) {
        // Two candidates compete for the highest sorting value: the floor depth plus the largest
        // sprite offset, and the cat on a room of the greatest length. Only the upper end is
        // compared, because later rooms sit at lower depths.
        const auto& t = c.rooms.templates[i];
        // The cat's highest sprite: rows of the room + depth shift + 4, over the depth.
        const std::int64_t top = std::max<std::int64_t>(
            Room::FirstRoomDepth + t.floorDepth + spriteOffset,
            Room::FirstRoomDepth + t.maxLength + 1 + std::int64_t{c.run.cat.depthShift} + 4);
        if (top > std::numeric_limits<std::int32_t>::max())
            out.push_back(At(GameContent::kRoomTemplatesFile, Index("templates", i) + ".floorDepth",
                             "the first room's sprites would sort past the renderer's range"));
    }
}

void CheckTemplates(const GameContent& c, Violations& out) {
    const std::string_view file = GameContent::kRoomTemplatesFile;
    for (std::size_t i = 0; i < c.rooms.templates.size(); ++i) {
        const auto& t = c.rooms.templates[i];
        const std::string at = Index("templates", i);
        if (t.minLength < 2)
            out.push_back(At(file, at + ".minLength", "a room needs at least two rows"));
        // maxLength is exclusive: 5 to 6 allows just length 5, and 5 to 5 allows none. That is why
        // 65 still passes the next test, as the longest room is then 64 rows.
        if (t.maxLength <= t.minLength)
            out.push_back(At(file, at + ".maxLength", "the length range is empty"));
        if (std::int64_t{t.maxLength} - 1 > Room::kMaxLength)
            out.push_back(
                At(file, at + ".maxLength",
                   "longer than the grids take (" + std::to_string(Room::kMaxLength) + ")"));
        // Checks one picture list of the template. An empty optional list passes, and so does a
        // list with a single entry. Two or more entries must hold at least two different names: a,
        // a is reported, while a, a, b is accepted.
        const auto pictures = [&](const std::vector<std::string>& list, const char* field,
                                  bool required) {
            if (list.empty() && required)
                out.push_back(At(file, at + "." + field, "needs at least one picture"));
            const std::set<std::string> distinct(list.begin(), list.end());
            if (list.size() >= 2 && distinct.size() < 2)
                out.push_back(At(file, at + "." + field,
                                 "every entry is the same picture: nothing else to pick"));
        };
        pictures(t.floorTiles, "floorTiles", true);
        pictures(t.wallpapers, "wallpapers", true);
        pictures(t.carpetColors, "carpetColors", false);
    }
    for (std::size_t i = 0; i < c.rooms.decorations.size(); ++i) {
        if (c.rooms.decorations[i].sprites.empty())
            out.push_back(
                At(file, Index("decorations", i) + ".sprites", "needs at least one picture"));
    }
}

// A room of this template can get an exit door for this request without the fallbacks.
std::string DoorProblem(const std::vector<DoorSlot>& slots, bool hasEnemy, int width,
                        DoorType type) {
    // Returns an empty string when the request can be met, otherwise the reason it cannot. The
    // size test has to come first because the enemy branch indexes the slots directly.
    if (slots.size() < static_cast<std::size_t>(DoorId::Count))
        return "its door layout has no ten slots";
    // An enemy room is judged by width alone and returns before the door type is looked at, so
    // turn and fork requests to it follow the same rule. Width 1 also needs lPos 2, the middle of
    // the five columns; a wider door may stand anywhere among the first slots.
    if (hasEnemy) {
        for (int b = 0; b <= DoorId::LastSingle; ++b) {
            const DoorSlot& d = slots[static_cast<std::size_t>(b)];
            if (d.width == width && (width > 1 || d.lPos == 2))
                return {};
        }
        return width <= 1 ? "an enemy room needs a centred door of width " + std::to_string(width)
                          : "an enemy room needs a door of width " + std::to_string(width) +
                                " among doors 0..5";
    }
    switch (type) {
        case DoorType::TURN:
            return width == 1 ? std::string()
                              : "a turn is one column wide (turn door with mismatch)";
        case DoorType::DOUBLE:
            return width == 1 || width == 2 ? std::string() : "a fork is one or two columns wide";
        case DoorType::SINGLE:
            break;
    }
    // Counts the single doors of the wanted width over the whole wall, turns included and forks
    // left out. The variable only keeps the last match, so it identifies the door just when
    // matching is 1.
    int matching = 0, inFirstSix = 0, only = -1;
    for (std::size_t b = 0; b < slots.size(); ++b) {
        if (slots[b].width == width && !slots[b].doubleDoor) {
            ++matching;
            only = static_cast<int>(b);
            inFirstSix += b <= static_cast<std::size_t>(DoorId::LastSingle);
        }
    }
    // One match is enough if it is among doors 0..5. With several matches, at least two must be
    // there: width 1 at slots 3, 8 and 9 gives matching 3 but inFirstSix 1, and is reported;
    // adding slot 4 makes it 2 and passes.
    if (matching == 0)
        return "no single door of width " + std::to_string(width);
    if (matching == 1 && only > DoorId::LastSingle)
        return "the only door of width " + std::to_string(width) + " is a turn";
    if (matching > 1 && inFirstSix < 2)
        return "doors of width " + std::to_string(width) +
               " among 0..5 must be two, or the draw may never end";
    return {};
}

void CheckProgramme(const GameContent& c, Violations& out) {
    const std::string_view file = GameContent::kProgrammeFile;
    const auto& p = c.programme;
    if (p.blocks.empty())
        out.push_back(At(file, "blocks", "the programme needs a block"));
    for (std::size_t i = 0; i < p.blocks.size(); ++i) {
        const auto& b = p.blocks[i];
        const std::string at = Index("blocks", i);
        // The last block is exempt because no block follows it, so a repeat count below one is
        // allowed there.
        if (b.repeatTimes < 1 && i + 1 < p.blocks.size())
            out.push_back(
                At(file, at + ".repeatTimes", "a block played fewer than once is never left"));
        // A block naming an unknown sequence is passed over here without a line; only a sequence
        // that was found can be tested for steps.
        const auto it = c.sequences.find(b.sequence);
        if (it != c.sequences.end() && it->second->roomsOptions.empty())
            out.push_back(At(file, at + ".sequence", "sequence '" + b.sequence + "' has no step"));
    }
    // Looks at the linked blocks rather than the file records. The first step must list rooms of
    // its own: unlike the steps checked below, it gets no credit for the sequence's default rooms.
    if (!c.blocks.empty() && c.blocks.front().sequence &&
        !c.blocks.front().sequence->roomsOptions.empty() &&
        c.blocks.front().sequence->roomsOptions.front().roomPrefabs.empty())
        out.push_back(At(file, "blocks[0]", "the first step of the first block needs a room"));

    // Counts the distinct room types in a list, so two different templates of the same type count
    // as one kind.
    const auto kinds = [](const std::vector<const RoomTemplate*>& rooms) {
        std::set<RoomType> k;
        for (const RoomTemplate* r : rooms)
            k.insert(r->type);
        return k.size();
    };
    for (std::size_t i = 0; i < p.sequences.size(); ++i) {
        const auto& s = p.sequences[i];
        const std::string at = Index("sequences", i);
        const auto it = c.sequences.find(s.name);
        if (it == c.sequences.end())
            continue;
        const RoomsAndDoorsSequence& seq = *it->second;
        for (std::size_t k = 0; k < seq.roomsOptions.size(); ++k) {
            const RoomsOptions& step = seq.roomsOptions[k];
            const std::string stepAt = Index(at + ".steps", k);
            // A step with no rooms of its own draws from the sequence's defaults, so the door
            // checks below must judge those defaults against this step's width and type.
            const auto& candidates =
                step.roomPrefabs.empty() ? seq.defaultRoomPrefabs : step.roomPrefabs;
            // A single listed room passes, as there is nothing to choose between. Three rooms of
            // one type are reported, because after a room of that type each candidate would repeat
            // it.
            if (step.roomPrefabs.size() > 1 && kinds(step.roomPrefabs) < 2)
                out.push_back(At(file, stepAt + ".rooms",
                                 "candidates of one kind cannot avoid the previous room's kind"));
            // The test runs once per step without rooms but names the sequence's defaults, so two
            // such steps produce the same line twice.
            if (step.roomPrefabs.empty() && kinds(seq.defaultRoomPrefabs) < 2)
                out.push_back(At(file, at + ".defaultRooms",
                                 "a step without rooms needs defaults of two kinds"));
            if (step.doorWidth < 1)
                out.push_back(
                    At(file, stepAt + ".doorWidth", "a door is at least one column wide"));
            // Every candidate must satisfy the step, not just one of them, since any of them may
            // be picked. Each misfit gets its own line naming the room. The doors come from the
            // template's file data and the enemy flag from the built template.
            for (const RoomTemplate* r : candidates) {
                const RoomTemplatesFile::Template* data = c.FindTemplateData(r->name);
                if (data == nullptr)
                    continue;
                const std::string problem =
                    DoorProblem(c.DoorsOf(*data), r->hasEnemy, step.doorWidth, step.doorType);
                if (!problem.empty())
                    out.push_back(At(file, stepAt, "room '" + r->name + "': " + problem));
            }
        }
    }
}

void CheckLoot(const GameContent& c, Violations& out) {
    const std::string_view file = GameContent::kLootFile;
    for (std::size_t i = 0; i < c.loot.sequences.size(); ++i) {
        const auto& s = c.loot.sequences[i];
        const std::string at = Index("sequences", i);
        // A loot programme counts as using boxes only when both the single box prefab and the
        // boost list are filled. With just one of them, an empty step list is not reported.
        const bool boxMode = !s.KolbasaKorobPrefab.empty() && !s.BoostKorobPrefabs.empty();
        if (boxMode && s.items.empty())
            out.push_back(At(file, at + ".items", "a programme with boxes needs steps"));
        if (s.incrementFillBoxes && s.fillBoxes.empty())
            out.push_back(At(file, at + ".fillBoxes", "a growing fill count needs its count"));
        for (std::size_t k = 0; k < s.items.size(); ++k) {
            const auto& item = s.items[k];
            // An amount of 0 is a valid step that places nothing, so it may leave its prefab list
            // empty. Only an amount above 0 needs something to place.
            if (item.amount < 0)
                out.push_back(At(file, Index(at + ".items", k) + ".amount", "cannot be negative"));
            if (item.amount > 0 && item.lootPrefabs.empty())
                out.push_back(At(file, Index(at + ".items", k) + ".lootPrefabs",
                                 "something to place is needed"));
        }
    }
}

void CheckRun(const GameContent& c, Violations& out) {
    const std::string_view file = GameContent::kRunFile;
    const auto& r = c.run;
    if (r.speedup.empty())
        out.push_back(At(file, "speedup", "the run needs a speed"));
    for (std::size_t i = 0; i < r.speedup.size(); ++i) {
        // Written as a negated comparison so that NaN is reported too: NaN > 0 is false, whereas a
        // plain test for 0 or less would let it through. The camera size and screen position below
        // use the same form.
        if (!(r.speedup[i].value > 0.0f))
            out.push_back(At(file, Index("speedup", i) + ".value", "the world must move forward"));
    }
    if (r.cameraDamp.size() < 2)
        out.push_back(At(file, "cameraDamp", "the pan's ease needs two keys"));
    if (!(r.camera.orthographicSize > 0.0f))
        out.push_back(At(file, "camera.orthographicSize", "must be above 0"));
    if (!(r.cat.screenY > 0.0f && r.cat.screenY < 1.0f))
        out.push_back(At(file, "cat.screenY", "the cat runs inside the screen (0..1)"));
}

}  // namespace

// Each template is tried with each distinct parent wall, entrance, exit and length. With ten slots
// there are 12 entrance cases (six singles, two forks on two sides each, two turns), so 120
// entrance and exit pairs per wall and length, before the column draws multiply them.
std::size_t ContentChecker::CheckRoomPaths(const GameContent& c, bool withConnector,
                                           Violations& out) {
    const std::string_view file = GameContent::kRoomTemplatesFile;
    std::size_t laid = 0;
    RoomMap map;
    // Lays one room for every draw; returns false (and counts) if any misses an exit.
    const auto lay = [&](const RoomPlan& plan, int length, int entrance, int exit, bool forked) {
        Odometer draws;
        bool ok = true;
        do {
            // The one map is reused for all combinations, so both the reset and the blocked enemy
            // cells must be redone before each laying.
            map.Reset(Room::kColumns, length);
            if (plan.hasEnemy)
                for (int col = 0; col < Room::kColumns; ++col)
                    map.MarkCustomCells(col, 2, TileType::BLOCKED);
            ++laid;
            // The laying stands before the running result, so a miss does not short-circuit later
            // combinations and the count stays complete. Two draws with spans 3 and 2 give six
            // layings. Next also rewinds the odometer, so it may only run once a laying has made
            // all its draws.
            ok = LayRoomPaths(map, plan, entrance, exit, forked, draws, withConnector).connected &&
                 ok;
        } while (draws.Next());
        return ok;
    };

    // Gathers the distinct walls a room can be entered from. Walls are equal when each slot has
    // the same position and width, so templates sharing a wall cost one pass instead of several.
    // Short walls and walls with doors outside the columns are left out.
    std::vector<std::vector<DoorSlot>> parents;
    for (const auto& t : c.rooms.templates) {
        auto slots = c.DoorsOf(t);
        if (slots.size() >= static_cast<std::size_t>(DoorId::Count) && InsideWall(slots) &&
            std::find_if(parents.begin(), parents.end(), [&](const auto& p) {
                return std::equal(p.begin(), p.end(), slots.begin(), slots.end(),
                                  [](const DoorSlot& a, const DoorSlot& b) {
                                      return a.lPos == b.lPos && a.width == b.width;
                                  });
            }) == parents.end())
            parents.push_back(std::move(slots));
    }

    for (std::size_t i = 0; i < c.rooms.templates.size(); ++i) {
        const auto& t = c.rooms.templates[i];
        const std::vector<DoorSlot> doors = c.DoorsOf(t);
        // The upper length bound is exclusive, so 65 is the largest maxLength accepted. The guard
        // keeps the layouts inside the grid and is needed because this check can also be called
        // alone, without CheckLimits before it.
        if (doors.size() < static_cast<std::size_t>(DoorId::Count) || !InsideWall(doors) ||
            t.minLength < 2 || t.maxLength > Room::kMaxLength + 1)
            continue;  // reported by the limits, the layout and template checks
        const std::string at = Index("templates", i) + " (" + t.name + ")";
        for (int exit = 0; exit < DoorId::Count; ++exit) {
            for (const auto& parentDoors : parents) {
                for (int entrance = 0; entrance < DoorId::Count; ++entrance) {
                    // Where the parent stands: beside a branch or a turned room, else in line.
                    std::vector<float> parentXs{0.0f};
                    // A fork can send the room to either side, so both signs of the offset are
                    // laid. A turn has one side only: the parent lies at the positive offset after
                    // a left turn and at the negative one after a right turn.
                    if (entrance == DoorId::ForkNarrow || entrance == DoorId::ForkWide)
                        parentXs = {kBranchOffset, -kBranchOffset};
                    else if (entrance == DoorId::TurnLeft)
                        parentXs = {kBranchOffset};
                    else if (entrance == DoorId::TurnRight)
                        parentXs = {-kBranchOffset};
                    for (const float parentX : parentXs) {
                        RoomPlan plan;
                        plan.doors = doors;
                        plan.parentDoors = parentDoors;
                        plan.hasParent = true;
                        plan.parentX = parentX;
                        plan.parentExit = entrance;
                        plan.hasEnemy = t.enemyDoor;
                        for (int length = t.minLength; length < t.maxLength; ++length) {
                            // Any sideways parent sets the forked argument, which covers turns as
                            // well as forks.
                            if (!lay(plan, length, entrance, exit, parentX != 0.0f)) {
                                out.push_back(At(file, at,
                                                 "entered through door " +
                                                     std::to_string(entrance) + ", a room of " +
                                                     std::to_string(length) +
                                                     " rows: the walking path misses exit " +
                                                     std::to_string(exit)));
                                // Stops at the first length that fails, so each parent, entrance,
                                // side and exit gives at most one line. The text does not name the
                                // parent wall, so equal lines can appear for different walls.
                                // Lengths after the break are not laid or counted.
                                break;
                            }
                        }
                    }
                }
            }
        }
    }

    // The first room of a run: no parent, through door 3 to door 3, eight rows.
    if (!c.blocks.empty() && c.blocks.front().sequence &&
        !c.blocks.front().sequence->roomsOptions.empty() &&
        !c.blocks.front().sequence->roomsOptions.front().roomPrefabs.empty()) {
        // Only the first listed candidate of the first step is laid here, with its length fixed at
        // 8 rather than taken from the template's range.
        const RoomTemplate* first =
            c.blocks.front().sequence->roomsOptions.front().roomPrefabs.front();
        if (const auto* data = c.FindTemplateData(first->name)) {
            const std::vector<DoorSlot> doors = c.DoorsOf(*data);
            RoomPlan plan;
            plan.doors = doors;
            plan.hasEnemy = data->enemyDoor;
            // The door tests must precede the laying in this condition, as they keep a short or
            // misplaced wall from reaching it.
            if (doors.size() >= static_cast<std::size_t>(DoorId::Count) && InsideWall(doors) &&
                !lay(plan, 8, 3, 3, false))
                out.push_back(At(file, "templates (" + first->name + ")",
                                 "the first room's walking path misses its exit"));
        }
    }
    return laid;
}

bool ContentChecker::CheckLimits(const GameContent& content, Violations& out) {
    // Each file is walked whatever the others hold, so one start names every broken file.
    bool ok = content::CheckLimits(GameContent::kRoomTemplatesFile, content.rooms,
                                   RoomTemplatesFile::kLimits, out);
    ok = content::CheckLimits(GameContent::kProgrammeFile, content.programme,
                              RoomProgrammeFile::kLimits, out) &&
         ok;
    ok = content::CheckLimits(GameContent::kLootFile, content.loot, LootFile::kLimits, out) && ok;
    ok = content::CheckLimits(GameContent::kRunFile, content.run, RunSettingsFile::kLimits, out) &&
         ok;
    ok = content::CheckLimits(GameContent::kFurnitureFile, content.furniture,
                              FurnitureFile::kLimits, out) &&
         ok;
    ok = content::CheckLimits(GameContent::kPickupsFile, content.pickups, PickupsFile::kLimits,
                              out) &&
         ok;
    const ProgressContent& p = content.progress;
    ok = content::CheckLimits(ProgressContent::kItemsFile, p.items,
                              ProgressContent::ItemsFile::kLimits, out) &&
         ok;
    ok = content::CheckLimits(ProgressContent::kProgressionFile, p.progression,
                              ProgressContent::ProgressionFile::kLimits, out) &&
         ok;
    ok = content::CheckLimits(ProgressContent::kTasksFile, p.tasks,
                              ProgressContent::TasksFile::kLimits, out) &&
         ok;
    ok = content::CheckLimits(ProgressContent::kStoreFile, p.store,
                              ProgressContent::StoreFile::kLimits, out) &&
         ok;
    ok = content::CheckLimits(GameContent::kDressingFile, content.dressing, DressingFile::kLimits,
                              out) &&
         ok;
    return ok;
}

// Appends in a fixed order and never stops early, so the lines of one check do not hide those of
// another.
void ContentChecker::CheckRules(const GameContent& content, Violations& out) {
    CheckLayouts(content.rooms, out);
    CheckTemplates(content, out);
    CheckDepthRange(content, out);
    CheckProgramme(content, out);
    CheckLoot(content, out);
    CheckRun(content, out);
}

std::vector<std::string> ContentChecker::Check(const GameContent& content) {
    Violations out;
    // A number out of range ends the check here, and the list then holds limit lines only.
    if (!CheckLimits(content, out))
        return out;
    CheckRules(content, out);
    CheckRoomPaths(content, true, out);
    CheckFurnitureFits(content, out);
    return out;
}

}  // namespace game::content
