/*
 * Tests how rooms are spawned above one another, how their exits, entrances, lengths and depths
 * come about, and how walls and links behave once the cat moves on. Tests that need a world give
 * the programme with UseSteps first, then call Build and Play, because the chain grows from the
 * first room by those steps. They start at the controller's current room and walk up through
 * ChildRooms(). Content, pool and controller are shared through the fixture, so a step changed in
 * the middle of a test affects the rooms spawned after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "platform/render/Camera.h"
#include "world/Room.h"

namespace game {
namespace {

using content::RoomProgrammeFile;
using platform::Vec3;

// Plain ints, since a step is built with an int; SetStep casts them to DoorType, so the values
// must agree with that enum.
constexpr int S = 0, D = 1, T = 2;

RoomProgrammeFile::Step Step(int width, int type, std::vector<std::string> rooms) {
    return {"", width, type, "", std::move(rooms)};
}

class RoomTest : public testing::RunWorld {
protected:
    Room* Current() const { return main.controller->CurrentRoom(); }
    // The one step every room after the first gets from now on.
    void SetStep(RoomProgrammeFile::Step step) {
        auto& seq = *content.sequences.at("test");
        seq.roomsOptions.clear();
        // Both entries are the same, so a spawn gets this step whichever of the two it is served.
        for (int i = 0; i < 2; ++i) {
            std::vector<const RoomTemplate*> rooms;
            for (const auto& r : step.rooms)
                rooms.push_back(content.FindRoom(r));
            seq.roomsOptions.push_back(
                {"", step.doorWidth, nullptr, rooms, static_cast<DoorType>(step.doorType)});
        }
    }
    // Spawns a room from `parent` by hand and gives it back: the exit it got.
    int ExitOfOneSpawn(Room& parent) {
        Room* r = parent.SpawnRoom(parent.transform().Position() + Vec3{0, 20, 0});
        EXPECT_NE(r, nullptr);
        // The exit is read while the room is still live. -2 is in none of the allowed sets below,
        // so a failed spawn fails that check too.
        const int exit = r != nullptr ? r->RoomExitPos() : -2;
        if (r != nullptr)
            pool->Despawn(r->gameObject());
        return exit;
    }
};

TEST_F(RoomTest, ChainGrowsByTheProgrammeWithForksTurnsAndDepths) {
    ShortRooms();
    UseSteps({Step(3, S, {"main"}), Step(1, D, {"kitchen"}), Step(2, S, {"bedroom"}),
              Step(2, S, {"main"}), Step(1, T, {"kitchen"}), Step(1, T, {"bedroom"})});
    Build();
    Play();
    Frames(6);  // the world stands still in the menu; the chain fills the view anyway
    Room* first = Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type, RoomType::MAIN);
    EXPECT_EQ(first->InstanceLength(), 8);
    EXPECT_EQ(first->InstanceEntrancePos(), 3);
    EXPECT_EQ(first->RoomExitPos(), 3);
    EXPECT_EQ(first->RoomDepth(), Room::FirstRoomDepth);
    const platform::Camera& camera = *main.camera;
    // The first room starts below the screen: viewport y -0.3 is 30 percent of the view height
    // under the lower edge, and the wall thickness less 0.003 is added to that.
    EXPECT_NEAR(first->RoomBounds().Min().y,
                camera.ViewportToWorldPoint({0.5f, -0.3f, 0}).y + Room::RoomWallThickness - 0.003f,
                1e-4f);

    ASSERT_EQ(first->ChildRooms().size(), 1u);
    Room* fork = first->ChildRooms()[0].Get();
    EXPECT_EQ(fork->type, RoomType::KITCHEN);
    EXPECT_EQ(fork->RoomExitPos(), DoorId::ForkNarrow);
    // The depth falls by the room's own length plus 2, so a fork 6 long would lie 8 under its
    // parent and be drawn behind it.
    EXPECT_EQ(fork->RoomDepth(), first->RoomDepth() - fork->InstanceLength() - 2);
    // Forked() tells of a room shifted aside by a fork, not of one with two exits: false for the
    // fork itself, true for its branches and the room above one.
    EXPECT_FALSE(fork->Forked());
    // Raised by half its height + 0.04 over its parent's top edge; a fork's sprites hang
    // half a wall lower, as they carry no wall of their own.
    EXPECT_NEAR(fork->RoomBounds().Min().y,
                first->RoomBounds().Max().y + 0.04f - 0.5f * Room::RoomWallThickness, 1e-4f);

    ASSERT_EQ(fork->ChildRooms().size(), 2u) << "a fork spawns both branches in one frame";
    Room* left = fork->ChildRooms()[0].Get();
    Room* right = fork->ChildRooms()[1].Get();
    EXPECT_EQ(left->type, RoomType::BEDROOM) << "left branch first";
    EXPECT_EQ(right->type, RoomType::MAIN);
    EXPECT_NEAR(left->transform().Position().x, fork->transform().Position().x - kBranchOffset,
                1e-5f);
    EXPECT_NEAR(right->transform().Position().x, fork->transform().Position().x + kBranchOffset,
                1e-5f);
    EXPECT_TRUE(left->Forked());
    // The entrance is named as seen from the branch: the left one has its parent on its right and
    // so is entered by the right slot, the right one the other way round.
    EXPECT_EQ(left->InstanceEntrancePos(), DoorId::ForkRightExit) << "normalised entrance";
    EXPECT_EQ(right->InstanceEntrancePos(), DoorId::ForkLeftExit);
    EXPECT_EQ(fork->GetChildAtExitPos(fork->transform().Position()), left) << "a tie: the first";
    EXPECT_EQ(fork->GetChildAtExitPos({1, 0, 0}), right);

    // Above a branch the next room is straight above it, yet forked (its parent is shifted).
    ASSERT_EQ(left->ChildRooms().size(), 1u);
    Room* above = left->ChildRooms()[0].Get();
    EXPECT_FLOAT_EQ(above->transform().Position().x, left->transform().Position().x);
    EXPECT_TRUE(above->Forked());
    // The parent's exit has width 2, which is door 1 on the left or door 4 on the right. From 1
    // the turn goes right, from 4 it goes left, so the cat has to cross the room.
    EXPECT_EQ(above->RoomExitPos(),
              left->RoomExitPos() <= 1 ? DoorId::TurnRight : DoorId::TurnLeft);
    EXPECT_EQ(above->type, fork->type);
    EXPECT_EQ(above->LastRoomOfSameType(*above), fork) << "an ancestor, never the room itself";
    // The search goes up from the room it is called on and looks for the argument's kind, so the
    // argument itself is the answer when it is the nearest such ancestor.
    EXPECT_EQ(left->LastRoomOfSameType(*fork), fork);
}

// Spawns room after room above the first, which exits through door 3, and compares each drawn exit
// with what the request permits. Doors 0 to 5 are the single ones; forks and turns have numbers of
// their own.
TEST_F(RoomTest, ExitDoorsFitEachRequest) {
    UseSteps({Step(3, S, {"main"}), Step(1, S, {"kitchen"})});
    Build();
    Play();
    Frames(1);
    Room& first = *Current();
    struct Case {
        const char* name;
        RoomProgrammeFile::Step step;
        std::set<int> allowed;
        const char* logged;  // a line the request must log, or null
    };
    const Case cases[] = {
        {"enemy, one column: the centred door", Step(1, S, {"kitchen_e"}), {2}, nullptr},
        {"enemy, two columns", Step(2, S, {"bedroom_e"}), {1, 4}, nullptr},
        {"enemy, no such door: bounded draw",
         Step(4, S, {"main_e"}),
         {0, 1, 2, 3, 4, 5},
         "has no enemy door of width 4"},
        {"turn of width 2", Step(2, T, {"kitchen"}), {DoorId::TurnLeft}, "turn door with mismatch"},
        {"narrow fork", Step(1, D, {"kitchen"}), {DoorId::ForkNarrow}, nullptr},
        {"wide fork", Step(2, D, {"kitchen"}), {DoorId::ForkWide}, nullptr},
        {"fork of width 3 keeps the drawn door",
         Step(3, D, {"kitchen"}),
         {0, 1, 2, 3, 4, 5},
         nullptr},
        {"the only door of its width, even the entrance", Step(3, S, {"kitchen"}), {3}, nullptr},
        {"no door of the width",
         Step(4, S, {"kitchen"}),
         {0, 1, 2, 3, 4, 5},
         "issue with available doors with width at time "},
    };
    for (const Case& c : cases) {
        SetStep(c.step);
        // Made anew for each case and after the step is set, so it holds only what this case's 20
        // spawns log.
        platform::LogCapture log;
        for (int i = 0; i < 20; ++i)
            EXPECT_TRUE(c.allowed.count(ExitOfOneSpawn(first))) << c.name;
        if (c.logged != nullptr)
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        else
            EXPECT_TRUE(log.Texts(platform::LogLevel::Warning).empty()) << c.name;
    }

    // Several doors of the width: never the one the parent exits through.
    SetStep(Step(1, S, {"kitchen"}));
    Room* child = first.SpawnRoom({0, 30, 0});
    ASSERT_NE(child, nullptr);
    std::set<int> seen;
    // Three doors have width 1 and the child's own exit is one of them, which leaves two. Were
    // both equally likely, 60 draws would miss one with odds of about 1 in 2 to the 59th.
    for (int i = 0; i < 60; ++i) {
        const int exit = ExitOfOneSpawn(*child);
        EXPECT_NE(exit, child->RoomExitPos());
        seen.insert(exit);
    }
    EXPECT_EQ(seen.size(), 2u) << "the two other doors of width 1 both come up";
}

TEST_F(RoomTest, ATurnFollowsTheSideTheParentExitsOn) {
    ShortRooms();
    UseSteps({Step(3, S, {"main"}), Step(2, S, {"kitchen"}), Step(1, T, {"bedroom"})});
    Build();
    Play();
    Frames(3);
    Room* a = Current()->ChildRooms()[0].Get();
    Room* turn = a->ChildRooms()[0].Get();
    EXPECT_EQ(turn->RoomExitPos(), a->RoomExitPos() == 1 ? DoorId::TurnRight : DoorId::TurnLeft);
    ASSERT_EQ(turn->ChildRooms().size(), 1u);
    // The room above a turn moves to the side the turn leads to: kBranchOffset to the right after
    // TurnRight, as much to the left after TurnLeft.
    const float shift = turn->RoomExitPos() == DoorId::TurnRight ? kBranchOffset : -kBranchOffset;
    EXPECT_NEAR(turn->ChildRooms()[0]->transform().Position().x,
                turn->transform().Position().x + shift, 1e-5f);
}

TEST_F(RoomTest, GuardsKeepTheRunGoingOnBadTemplates) {
    // A draw from 5 up to but not including 5 has nothing to give; once widened, the range yields
    // 5, the length checked below.
    content.rooms.templates[0].minLength = 5;  // kitchen: an empty length range
    content.rooms.templates[0].maxLength = 5;
    UseSteps({Step(3, S, {"main"}), Step(1, S, {"kitchen"})});
    // A template the programme names but the pool cannot build.
    content.roomTemplates.push_back(
        std::make_unique<RoomTemplate>(RoomTemplate{"ghost", RoomType::BEDROOM, false}));
    platform::LogCapture log;
    Build();
    Play();
    Room* first = Current();
    ASSERT_EQ(first->ChildRooms().size(), 1u);
    EXPECT_EQ(first->ChildRooms()[0]->InstanceLength(), 5) << "the range is widened, not trusted";
    EXPECT_EQ(log.CountContaining("has no usable length range"), 1u);

    Room* kitchen = first->ChildRooms()[0].Get();
    // Both steps now name only the ghost, so the next spawn has no other template to take. They
    // hold plain pointers; content.roomTemplates keeps owning the template.
    content.sequences.at("test")->roomsOptions[1].roomPrefabs = {
        content.roomTemplates.back().get()};
    content.sequences.at("test")->roomsOptions[0].roomPrefabs = {
        content.roomTemplates.back().get()};
    log.Clear();
    Frames(30);
    EXPECT_TRUE(kitchen->ChildRooms().empty());
    EXPECT_EQ(log.CountContaining("could not spawn 'ghost'"), 1u) << "told once, not every frame";
    EXPECT_EQ(Current(), first) << "the run goes on where it is";
}

TEST_F(RoomTest, RandomOtherPicksAnotherPictureWhenThereIsOne) {
    // The sprites are told apart by address, as shared pointers compare, so it does not matter
    // that their contents are alike.
    auto a = std::make_shared<platform::Sprite>();
    auto b = std::make_shared<platform::Sprite>();
    auto c = std::make_shared<platform::Sprite>();
    using P = platform::SpritePtr;
    struct Case {
        P excluding;
        std::vector<P> sprites;
        std::set<P> allowed;
    };
    const Case cases[] = {
        {a, {a}, {a}},              // fewer than two: the first, even the excluded one
        {nullptr, {b, a, c}, {b}},  // nothing excluded: the first
        {a, {a, b, c}, {b, c}},
        {a, {a, a, b, b}, {b}},  // distinct entries only
        {a, {a, a}, {a}},        // nothing else: the first rather than nothing
        {a, {}, {nullptr}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (int k = 0; k < 30; ++k) {
            const P got = Room::RandomOtherT<P>(cases[i].excluding, cases[i].sprites);
            EXPECT_TRUE(cases[i].allowed.count(got)) << "case " << i;
        }
    }
}

TEST_F(RoomTest, DepthsAreClampedNotWrapped) {
    UseSteps({Step(3, S, {"main"}), Step(1, S, {"kitchen"})});
    Build();
    Play();
    Frames(1);
    Room& room = *Current();
    Room& child = *room.ChildRooms()[0].Get();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::vector<platform::SpriteRenderer*> sprites;
    room.gameObject().GetComponentsInChildren(sprites, true);
    const auto door =
        room.GetWall()->doors[0]->gameObject().GetComponent<platform::SpriteRenderer>();
    EXPECT_EQ(room.verticallyScalableSpriteRenderers[0]->SortingOrder(),
              Room::FirstRoomDepth + room.floorDepth);
    EXPECT_LT(child.verticallyScalableSpriteRenderers[0]->SortingOrder(),
              room.verticallyScalableSpriteRenderers[0]->SortingOrder())
        << "later rooms behind";

    // The room keeps its 64 bit depth while sorting orders are held to 32 bits. 2147483667 cut to
    // 32 bits would become -2147483629 and throw the room from the front to the back.
    room.SetRoomDepth(kMax + 20);
    EXPECT_EQ(room.RoomDepth(), kMax + 20);
    for (const auto* sr : sprites)
        EXPECT_EQ(sr->SortingOrder(), kMax) << "clamped, never wrapped round to the back";
    EXPECT_EQ(door->SortingOrder(), kMax);
    room.SetRoomDepth(kMin - 50);
    for (const auto* sr : sprites)
        EXPECT_EQ(sr->SortingOrder(), kMin);
}

TEST_F(RoomTest, AWallHangsItsDecorationsOnceHoweverOftenItIsSetUp) {
    UseSteps({Step(3, S, {"main"}), Step(1, S, {"kitchen"})});
    Build();
    Play();
    Frames(1);
    Room& room = *Current();
    Wall& wall = *room.GetWall();
    const auto liveDecorations = [&] {
        std::size_t live = 0;
        for (const auto& decoration : content.rooms.decorations)
            live += pool->LiveCount(decoration.name);
        return live;
    };
    // The share of the other walls. No frame runs in the loop below, so it stays fixed and what
    // exceeds it belongs to this wall.
    const std::size_t elsewhere = liveDecorations() - wall.Decorations().size();
    std::size_t most = 0;
    for (int i = 0; i < 40; ++i) {
        wall.InitWall(room.RoomBounds(), DoorId::None, room.TilesMatrix());
        std::set<float> columns;
        for (const auto& d : wall.Decorations()) {
            ASSERT_TRUE(d);
            EXPECT_EQ(d->transform().Parent(), &wall.transform());
            // Two decorations in one column would have the same x and fall together in the set,
            // leaving it smaller than the list.
            columns.insert(d->transform().LocalPosition().x);
        }
        EXPECT_EQ(columns.size(), wall.Decorations().size()) << "one per column";
        const std::size_t live = liveDecorations() - elsewhere;
        EXPECT_EQ(live, wall.Decorations().size()) << "the old ones went back to the pool";
        most = std::max(most, live);
    }
    // Without this the test would also pass on a wall that hung nothing in all 40 rounds.
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 3u);
}

// The move from a fork to one of its children settles what becomes of the sibling: its exit is
// shut while its top edge is still above the view, and left open once that edge can be seen.
TEST_F(RoomTest, LeavingAForkClosesTheOtherBranchUnlessItIsOnScreen) {
    ShortRooms();
    UseSteps({Step(3, S, {"main"}), Step(1, S, {"kitchen"}), Step(1, D, {"bedroom"}),
              Step(2, S, {"main"}), Step(2, S, {"kitchen"})});
    Build();
    Play();
    Frames(4);
    Room* first = Current();
    Room* fork = first->ChildRooms()[0]->ChildRooms()[0].Get();
    ASSERT_EQ(fork->RoomExitPos(), DoorId::ForkNarrow);
    ASSERT_EQ(fork->ChildRooms().size(), 2u);
    Room* left = fork->ChildRooms()[0].Get();
    Room* right = fork->ChildRooms()[1].Get();
    const platform::Camera& camera = *main.camera;
    const auto topInView = [&](const Room& r) {
        return camera.WorldToViewportPoint({0, r.RoomBounds().Max().y, 0}).y <= 1.0f;
    };
    // The right branch's top is above the view (it is far up the chain): closed.
    ASSERT_FALSE(topInView(*right));
    // The fork has to be current first, as the closing happens on the move from it to a branch.
    main.controller->SetCurrentRoom(fork);
    main.controller->SetCurrentRoom(left);
    auto openDoors = [](const Room& r) {
        int open = 0;
        for (const auto& d : r.GetWall()->doors)
            open += d->gameObject().ActiveSelf();
        return open;
    };
    EXPECT_EQ(openDoors(*right), 0) << "the branch the cat did not take ends in a wall";
    EXPECT_EQ(openDoors(*left), 1);

    // A branch already in full view keeps its door.
    Room* other = right;
    other->transform().SetPosition({other->transform().Position().x, -1.0f, 0});
    // The wall was closed above; setting it up with the room's own exit opens the door again and
    // fits it to the new position.
    other->GetWall()->InitWall(other->RoomBounds(), other->RoomExitPos(), other->TilesMatrix());
    ASSERT_TRUE(topInView(*other));
    main.controller->SetCurrentRoom(fork);
    main.controller->SetCurrentRoom(left);
    EXPECT_EQ(openDoors(*other), 1);
}

TEST_F(RoomTest, ARoomLeavingTheViewCutsItsLinks) {
    UseSteps({Step(3, S, {"main"}), Step(1, S, {"kitchen"})});
    Build();
    Play();
    Frames(3);
    Room* first = Current();
    Room* child = first->ChildRooms()[0].Get();
    main.controller->SetCurrentRoom(child);
    pool->Despawn(first->gameObject());
    // The link is cut at both ends, or the child would go on pointing at a pooled room that may
    // come back as a different one.
    EXPECT_EQ(child->ParentRoom(), nullptr);
    EXPECT_TRUE(first->ChildRooms().empty());
    // No parent is left to ask, so the yes comes from the child itself being the cat's current
    // room.
    EXPECT_TRUE(child->HasCatInParents());
}

}  // namespace
}  // namespace game
