#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "core/GameBus.h"
#include "scene/main/ScriptedPlayer.h"
#include "world/DoorPassed.h"
#include "world/Room.h"
#include "world/Wall.h"

namespace game {
namespace {

using content::RoomProgrammeFile;

constexpr float kHalfFloor = Room::kColumns * 0.3f * 0.5f;

class SteeringTest : public testing::RunWorld {
protected:
    Room* Current() const { return main.controller->CurrentRoom(); }
    float CatX() const { return main.cat->transform().Position().x; }
    platform::Vec3 ExitDoor(const Room& r) const {
        return r.GetWall()
            ->doors[static_cast<std::size_t>(r.RoomExitPos())]
            ->transform()
            .Position();
    }
    // The cat on the current room's floor with its limits around that room; a message
    // saying what is wrong otherwise.
    std::string InRoomFault() const {
        const Room* r = Current();
        if (r == nullptr || !r->gameObject().ActiveInHierarchy())
            return "no current room";
        const float x = r->transform().Position().x;
        char text[160];
        std::snprintf(text, sizeof text, "cat at %.3f, room at %.3f, limits %.3f..%.3f", CatX(), x,
                      main.cat->LeftX(), main.cat->RightX());
        if (std::fabs(CatX() - x) > kHalfFloor ||
            std::fabs(main.cat->LeftX() - (x + CatController::kDefaultLeftX)) > 1e-4f ||
            std::fabs(main.cat->RightX() - (x + CatController::kDefaultRightX)) > 1e-4f)
            return text;
        return {};
    }
    // Screen x of a finger steering right or left.
    static float Side(bool right) { return right ? 480.0f : 60.0f; }
    void Finger(bool right, bool first) {
        if (first)
            input.PointerDown({Side(right), 300});
        else
            input.MovePointer({Side(right), 300});
    }
};

// The cat touches the door again when it steers out of the doorway and back before it is
// through: that must not pass it on once more (a second 1010, the limits shifted a second
// time at a turn, the other branch at a fork).
TEST_F(SteeringTest, SteeringOutOfADoorwayAndBackPassesNothingMore) {
    struct Case {
        const char* name;
        RoomProgrammeFile::Step second;  // the room after the first, with the exit to try
        float dx;                        // where on the door the cat goes through
    };
    const Case cases[] = {
        {"straight", {"", 3, 0, "", {"main"}}, 0.0f},
        {"turn", {"", 1, 2, "", {"kitchen"}}, 0.0f},
        {"fork", {"", 1, 1, "", {"kitchen"}}, -0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShortRooms();
        UseSteps({c.second, {"", 3, 0, "", {"bedroom"}}, {"", 3, 0, "", {"main"}}});
        Build();
        int passed = 0;
        auto sub = GameBus::SubscribeTo(GameController::MSGRoomPassed,
                                        [&](const BaseMessage&) { ++passed; });
        Play();
        Frames(3);
        for (int door = 0; door < 2; ++door) {
            Room* from = Current();
            const platform::Vec3 at = ExitDoor(*from);
            const float dx = door == 0 ? 0.0f : c.dx;
            main.cat->transform().SetPosition({at.x + dx, at.y, 0});
            Frames(1);
            Room* into = Current();
            ASSERT_NE(into, from);
            EXPECT_EQ(passed, door + 1);
            EXPECT_EQ(InRoomFault(), "");
            // Out of the door's trigger to the side, then back in on the other half.
            const float out =
                static_cast<float>(from->GetWall()->DoorWidth(from->RoomExitPos())) * 0.15f + 0.1f;
            main.cat->transform().SetPosition({at.x + out, at.y, 0});
            Frames(1);
            main.cat->transform().SetPosition({at.x - dx, at.y, 0});
            Frames(1);
            EXPECT_EQ(Current(), into) << "door " << door;
            EXPECT_EQ(passed, door + 1) << "door " << door;
            EXPECT_EQ(InRoomFault(), "") << "door " << door;
        }
        driver.reset();
        platform::ObjectPool::SetCurrent(nullptr);
        pool.reset();
        world.reset();
    }
}

// Whatever the player does, the cat is on the floor of the room it is in and its limits
// are that room's, until it runs into a wall beside a door, which ends the run.
TEST_F(SteeringTest, TheCatStaysInItsRoomOrRunsIntoTheWall) {
    struct Case {
        const char* name;
        std::function<void(int frame)> play;
    };
    const Case cases[] = {
        {"hold right", [&](int f) { Finger(true, f == 0); }},
        {"hold left", [&](int f) { Finger(false, f == 0); }},
        {"right arrow held",
         [&](int f) {
             if (f == 0)
                 input.PressKey(platform::Key::Right);
         }},
        {"sides every frame", [&](int f) { Finger(f % 2 == 0, f == 0); }},
        {"sides every 7 frames", [&](int f) { Finger((f / 7) % 2 == 0, f == 0); }},
        {"right twice, left once", [&](int f) { Finger(f % 3 != 0, f == 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        platform::LogCapture log;
        StartRunning();
        bool crashed = false;
        for (int f = 0; f < 60 * 60 && !crashed; ++f) {
            c.play(f);
            Frames(1);
            crashed = main.cat->State() == CatState::HIT;
            if (!crashed) {
                ASSERT_EQ(InRoomFault(), "") << "frame " << f;
            }
        }
        EXPECT_EQ(log.CountContaining("no room beyond"), 0u);
        if (crashed) {
            EXPECT_TRUE(log.Contains("ran into the wall"));
            Seconds(2.1);
            EXPECT_EQ(TopState(), "GameOver");
        }
        input.PointerUp();
        input.ReleaseKey(platform::Key::Right);
        Frames(1);
        driver.reset();
        platform::ObjectPool::SetCurrent(nullptr);
        pool.reset();
        world.reset();
    }
}

TEST_F(SteeringTest, HoldingTheWrongSideThroughATurnRunsIntoTheWall) {
    ShortRooms();
    // After the first room (exit 3) a turn to the left: its door covers columns 0 and 1.
    UseSteps({{"", 1, 2, "", {"kitchen"}}, {"", 3, 0, "", {"bedroom"}}});
    Build();
    platform::LogCapture log;
    StartRunning();
    main.cat->catDirection = CatDirection::STRAIGHT;  // the tap to start steered left
    main.cat->transform().SetPosition({0, main.cat->InitialPos().y, 0});
    Room* turn = nullptr;
    bool held = false;
    for (int f = 0; f < 60 * 30 && main.cat->State() != CatState::HIT; ++f) {
        if (Current()->RoomExitPos() == DoorId::TurnLeft) {  // straight through the first
            Finger(true, !held);
            held = true;
        }
        Frames(1);
        if (main.cat->State() != CatState::HIT) {
            ASSERT_EQ(InRoomFault(), "") << "frame " << f;
            turn = Current();
        }
    }
    ASSERT_EQ(main.cat->State(), CatState::HIT) << "the wall beside the turn stops the run";
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->RoomExitPos(), DoorId::TurnLeft);
    EXPECT_EQ(Current(), turn) << "it never got into the room beyond";
    EXPECT_GT(CatX(), 0.3f) << "well to the right of the door (columns 0 and 1)";
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f) << "the world stops as at a fatal hit";
    EXPECT_EQ(log.CountContaining("ran into the wall"), 1u);
    Seconds(2.1);
    EXPECT_EQ(TopState(), "GameOver");
    input.PointerUp();
}

// The runner's player through doors, forks and turns (the camera panning at each branch):
// the cat never leaves the room it is in. It steers for the doors alone, so it plays the
// doors without the dogs and pickups.
TEST_F(SteeringTest, ThroughForksTurnsAndPansTheCatStaysInItsRoom) {
    DoorsOnly();
    Build();
    auto& bot = world->CreateObject("bot").AddComponent<scene::ScriptedPlayer>();
    bot.input = &input;
    bot.main = &main;
    int forks = 0, turns = 0, panFrames = 0;
    auto sub = GameBus::SubscribeTo(GameController::MSGRoomPassed, [&](const BaseMessage& m) {
        const Room* left = m.DataAs<platform::Handle<Room>>()->Get();
        const int exit = left != nullptr ? left->RoomExitPos() : DoorId::None;
        forks += exit == DoorId::ForkNarrow || exit == DoorId::ForkWide;
        turns += exit == DoorId::TurnLeft || exit == DoorId::TurnRight;
    });
    for (int f = 0; f < 60 * 180; ++f) {
        Frames(1);
        if (main.playingStates->CurrentStateName() != "Running")
            continue;
        ASSERT_EQ(main.cat->State(), CatState::RUNNING) << "frame " << f;
        ASSERT_EQ(InRoomFault(), "") << "frame " << f;
        panFrames += main.doorTrigger->Transitioning();
    }
    EXPECT_GT(forks, 0);
    EXPECT_GT(turns, 0);
    EXPECT_GT(panFrames, 0);
}

}  // namespace
}  // namespace game
