#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>
#include <vector>

#include "../DoorsOnly.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "scene/content/GameContent.h"
#include "scene/main/FurnitureRecipes.h"
#include "scene/main/HeadlessRun.h"
#include "world/Room.h"
#include "world/RoomMap.h"
#include "world/TurnRateWay.h"

namespace game::scene {
namespace {

// The game's content without the furniture catalogues, the dogs' doors and the loot: the
// doors-only run a player that steers for the doors alone can play to its end. Made once per
// process and removed at its end.
std::filesystem::path UnfurnishedAssets() {
    namespace fs = std::filesystem;
    struct Folder {
        fs::path path =
            fs::temp_directory_path() / ("catrun-unfurnished-" + std::to_string(getpid()));
        Folder() {
            fs::remove_all(path);
            fs::create_directories(path);
            for (const char* part : {"Data", "Localization", "Sounds"})
                fs::copy(DefaultAssetFolder() / part, path / part, fs::copy_options::recursive);
            content::FurnitureFile furniture;
            content::RoomTemplatesFile rooms;
            content::LootFile loot;
            platform::ReadJsonFile(path / "Data" / "Furniture.json", furniture);
            platform::ReadJsonFile(path / "Data" / "RoomTemplates.json", rooms);
            platform::ReadJsonFile(path / "Data" / "Loot.json", loot);
            testing::StripHazards(furniture, rooms, loot);
            std::ofstream(path / "Data" / "Furniture.json") << platform::ToJson(furniture);
            std::ofstream(path / "Data" / "RoomTemplates.json") << platform::ToJson(rooms);
            std::ofstream(path / "Data" / "Loot.json") << platform::ToJson(loot);
        }
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

HeadlessOptions Options(std::uint64_t seed, double minutes) {
    HeadlessOptions o;
    o.seed = seed;
    o.minutes = minutes;
    o.assets = DefaultAssetFolder();
    return o;
}

// No room of a run is furnished so that the cat, at its turn rate and with its health
// circle, lost a way from an entrance lane that the same room let through empty (a filler
// box one row past the middle of a wide door left only the door's side columns, too far
// aside).
TEST(HeadlessRunTest, FurnitureLeavesTheCatAWayAtItsTurnRate) {
    HeadlessOptions options = Options(4, 10.0);
    options.immortal = true;
    HeadlessGame game(options);
    ASSERT_TRUE(game.Ok());
    TurnRateWay way;
    way.SetCat(0.265f / 0.45f, 0.11f / 0.3f);
    std::set<std::pair<const Room*, std::int64_t>> checked;
    for (int second = 0; second < 240; ++second) {
        game.RunFrames(60);
        for (Room* room : Room::Enabled()) {
            const RoomPlan plan = room->Plan();
            if (!plan.hasParent || !checked.insert({room, room->RoomDepth()}).second)
                continue;  // a first room's entrance went with the room below; once each
            const RoomMap& furnished = room->TilesMatrix();
            RoomMap empty = furnished;
            for (int r = 0; r < empty.Rows(); ++r)
                for (int c = 0; c < empty.Columns(); ++c)
                    if (empty.Map(c, r) == TileType::OBSTACLE)
                        empty.SetMap(c, r, TileType::NONE);
            const TurnRateWay::Ends ends =
                TurnRateWay::DoorBands(plan, room->InstanceEntrancePos(), room->RoomExitPos());
            const std::uint64_t open = way.EntryLanes(empty, ends);
            EXPECT_EQ(way.EntryLanes(furnished, ends) & open, open)
                << room->gameObject().Name() << " of " << room->InstanceLength() << " rows";
        }
    }
    EXPECT_GT(checked.size(), 40u) << "the rooms of four minutes";
}

TEST(HeadlessRunTest, TenMinutesRunCleanWithTheChainAheadAndEverythingBounded) {
    platform::Log::SetConsoleEnabled(false);
    std::vector<HeadlessProbe> probes;
    HeadlessOptions options = Options(3, 10.0);
    options.assets = UnfurnishedAssets();
    options.probeEvery = 1800;  // every 30 s
    options.probe = [&](const HeadlessProbe& p) { probes.push_back(p); };
    const HeadlessSummary s = RunHeadless(options);
    platform::Log::SetConsoleEnabled(true);

    EXPECT_EQ(s.errors, 0u);
    EXPECT_TRUE(s.contentErrors.empty());
    EXPECT_EQ(s.frames, 36000u);
    EXPECT_EQ(s.runs, 1);
    EXPECT_EQ(s.score, 599) << "the scripted player went through every door: one run";
    EXPECT_EQ(s.framesWithoutRoomAhead, 0u) << "the chain always reaches above the view";
    EXPECT_GT(s.roomsPassed, 100);
    EXPECT_GT(s.forksTaken, 5);
    EXPECT_GT(s.turnsTaken, 5);
    EXPECT_LE(s.maxLiveRooms, 8u);

    ASSERT_EQ(probes.size(), 20u);
    std::size_t mostCopies = 0, mostTrail = 0;
    for (const HeadlessProbe& p : probes) {
        mostCopies = std::max(mostCopies, p.pooledLive + p.pooledIdle);
        mostTrail = std::max(mostTrail, p.trailNodes);
        EXPECT_LE(p.liveRooms, 8u);
    }
    // The scene warms four copies of every room, six of every decoration, kPrewarmedFurniture
    // of every piece of furniture in each colour scheme, twelve of every filler box and the copies
    // of the hit marks and footprints,
    content::GameContent content;
    std::vector<std::string> errors;
    content.Load(DefaultAssetFolder() / "Data", errors);
    std::size_t furniture = 0;
    for (const auto& kind : content.furniture.kinds)
        furniture += kind.pieces.size() * kind.schemes.size();
    std::size_t warmed = content.rooms.templates.size() * 4 + content.rooms.decorations.size() * 6 +
                         furniture * kPrewarmedFurniture +
                         content.furniture.fillerBoxes.size() * 12 + 4 + 24;
    // and eight of every coin and three of every other pickup.
    for (const auto& p : content.pickups.pickups)
        warmed += p.kind == "coin" ? 8 : 3;
    EXPECT_LE(mostCopies, warmed + 6) << "the pool reuses the copies it built up front";
    EXPECT_LE(mostTrail, 300u) << "the trail keeps a few seconds, not the whole run";
    // Flat: over the second five minutes objects grow only by the pool building a copy
    // for a template that was rarely needed before (under 90 objects a room copy), never
    // by something per room passed (about 80 rooms pass in five minutes).
    const HeadlessProbe& half = probes[9];
    const HeadlessProbe& end = probes.back();
    const std::size_t newCopies =
        (end.pooledLive + end.pooledIdle) - (half.pooledLive + half.pooledIdle);
    EXPECT_LE(end.liveObjects, half.liveObjects + newCopies * 90 + 10);
    EXPECT_LE(end.sceneObjects, half.sceneObjects + newCopies * 45 + 5);
}

TEST(HeadlessRunTest, TheSameSeedTellsTheSameRun) {
    platform::Log::SetConsoleEnabled(false);
    const HeadlessSummary a = RunHeadless(Options(11, 2.0));
    const HeadlessSummary b = RunHeadless(Options(11, 2.0));
    const HeadlessSummary c = RunHeadless(Options(12, 2.0));
    platform::Log::SetConsoleEnabled(true);
    EXPECT_EQ(a.ToJson(), b.ToJson());
    EXPECT_EQ(a.stateHash, b.stateHash);
    EXPECT_NE(a.stateHash, c.stateHash);
}

TEST(HeadlessRunTest, MissingContentIsReportedNotRun) {
    platform::Log::SetConsoleEnabled(false);
    HeadlessOptions o = Options(1, 0.1);
    o.assets = "no such folder";
    const HeadlessSummary s = RunHeadless(o);
    platform::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(s.contentErrors.empty());
    EXPECT_EQ(s.frames, 0u);
    EXPECT_NE(s.ToJson().find("\"contentErrors\":12"), std::string::npos) << s.ToJson();
}

}  // namespace
}  // namespace game::scene

namespace game::scene {
namespace {

// Two sessions on one store: the second starts with the profile the first left behind, and
// the first one's runs did change it (coins banked, seconds turned into level progress).
TEST(HeadlessRunTest, ASessionOnAStoreStartsWithWhatTheLastOneLeft) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("catrun-sessions-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    platform::Log::SetConsoleEnabled(false);
    HeadlessOptions options;
    options.assets = DefaultAssetFolder();
    options.data = data;
    options.minutes = 1.0;
    options.skill = 0.3f;
    // An earlier session in the same process (a runner playing several) once left the game
    // paused, so the next sessions' ends saved nothing of their tasks' progress.
    HeadlessOptions earlier = options;
    earlier.data.clear();
    earlier.minutes = 0.05;
    RunHeadless(earlier);
    const HeadlessSummary first = RunHeadless(options);
    options.seed = 2;
    const HeadlessSummary second = RunHeadless(options);
    platform::Log::SetConsoleEnabled(true);
    EXPECT_NE(first.profileAtStart, first.profileAtEnd) << "the runs changed the profile";
    EXPECT_EQ(second.profileAtStart, first.profileAtEnd);
    EXPECT_NE(second.ToJson().find("\"profileAtEnd\":" + second.profileAtEnd), std::string::npos);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace game::scene
