#pragma once
// Proves the limits the run relies on but does not guard, over the whole content:
//
//  - door slots: ten per layout, inside the five columns, forks double, turns turning;
//  - room templates: a length range of at least two rows that the grids accept, floors and
//    wallpapers that always leave another picture to pick, depths that stay inside the
//    renderer's 32-bit range from the first room's depth up;
//  - the room programme: blocks that play and are left, a first step with a room, steps that
//    can always pick a room of another kind, and for every candidate a door that fits each
//    request (enemy rooms: a door of every requested width among 0..5, centred for width 1;
//    single doors found without the 100-draw fallback; forks of width 1 or 2; turns of
//    width 1), so the run's fallbacks are never needed;
//  - walking paths: for every template, every door it can be entered through (from every
//    template), every exit, every length and every drawn column, the path joins the
//    entrance to each exit;
//  - loot programmes and run settings: box mode with steps, a fill count when it grows, a
//    speed that moves forward.
//
// Each violation is one line "<file>: <field>: <what>". The ranges of single numbers and
// lists come first (CheckLimits), shared with the game's loading.

#include <cstddef>
#include <string>
#include <vector>

namespace game::content {

class GameContent;

class ContentChecker {
public:
    // Every check; returns the violations found (none: the content is sound). Only the
    // limits are reported while they fail: the other checks rely on them.
    static std::vector<std::string> Check(const GameContent& content);

    // The range of every number and list of the four data files (ContentLimits, with the
    // tables of the *File.h records). False when anything was reported.
    static bool CheckLimits(const GameContent& content, std::vector<std::string>& violations);
    // Everything but the walking paths: cheap enough for every start of the game. Expects
    // the limits to hold and the content to be linked.
    static void CheckRules(const GameContent& content, std::vector<std::string>& violations);

    // The walking-path check alone. withConnector false grows the paths as the rooms did
    // before the connector (to show what it mends). Returns the number of layouts laid.
    // Templates whose doors or lengths break the limits are left out (reported elsewhere),
    // so the walk is bounded: at most 64 lengths of every template and door pair.
    static std::size_t CheckRoomPaths(const GameContent& content, bool withConnector,
                                      std::vector<std::string>& violations);
};

}  // namespace game::content
