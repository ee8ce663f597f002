#include <gtest/gtest.h>

#include <cmath>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "core/GameBus.h"
#include "platform/render/Camera.h"
#include "world/DoorPassed.h"
#include "world/Room.h"

namespace game {
namespace {

using content::RoomProgrammeFile;

class DoorPassedTest : public testing::RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        ShortRooms();
        UseSteps({{"", 3, 0, "", {"main"}},
                  {"", 1, 1, "", {"kitchen"}},
                  {"", 2, 0, "", {"bedroom"}},
                  {"", 2, 0, "", {"main"}}});
        Build();
    }
    Room* Current() const { return main.controller->CurrentRoom(); }
    // Puts the cat on the exit door of the current room, dx to the side of its middle.
    void OntoExitDoor(float dx = 0.0f) {
        const Room& r = *Current();
        const platform::Vec3 door = r.GetWall()->doors[r.RoomExitPos()]->transform().Position();
        main.cat->transform().SetPosition({door.x + dx, door.y, 0});
    }
    float CameraX() const { return main.camera->transform().Position().x; }
};

TEST_F(DoorPassedTest, DoorsMoveTheCatIntoTheNextRoomAndForksPickTheNearerBranch) {
    Play();
    Frames(3);
    std::vector<const Room*> left;
    auto sub = GameBus::SubscribeTo(GameController::MSGRoomPassed, [&](const BaseMessage& m) {
        left.push_back(m.DataAs<platform::Handle<Room>>()->Get());
    });
    Room* first = Current();
    Room* fork = first->ChildRooms()[0].Get();
    OntoExitDoor();
    Frames(1);
    EXPECT_EQ(Current(), fork);
    EXPECT_EQ(left, std::vector<const Room*>{first}) << "1010 carries the room being left";
    EXPECT_FLOAT_EQ(main.cat->LeftX(), -0.7f) << "straight on: the limits stay";

    Room* leftBranch = fork->ChildRooms()[0].Get();
    OntoExitDoor(-0.3f);
    Frames(1);
    EXPECT_EQ(Current(), leftBranch);
    EXPECT_NEAR(main.cat->LeftX(), -0.7f - kBranchOffset, 1e-5f);
    EXPECT_NEAR(main.cat->RightX(), 0.7f - kBranchOffset, 1e-5f);

    // The cat's sprites sort into the rows of the room it is in (from the next frame on:
    // the door is passed in the contact phase, after the sorting).
    Frames(1);
    const platform::Bounds b = leftBranch->RoomBounds();
    const float h = (b.Max().y - b.Min().y) / static_cast<float>(leftBranch->InstanceLength());
    const auto rows = static_cast<std::int64_t>(
        std::ceil((b.Max().y - main.cat->body->transform().Position().y) / h));
    const std::int64_t d = rows + leftBranch->RoomDepth() + main.doorTrigger->depthShift;
    EXPECT_EQ(main.cat->body->SortingOrder(), d + 3);
    EXPECT_EQ(main.doorTrigger->shadow->SortingOrder(), d + 1);
    EXPECT_EQ(main.doorTrigger->head->SortingOrder(), d + 2);
}

TEST_F(DoorPassedTest, CameraPansOverARoomToTheSideAndCanPanAgainAfterANewRun) {
    Frames(2);
    EXPECT_FALSE(main.doorTrigger->Transitioning());
    Play();
    Frames(3);
    OntoExitDoor();
    Frames(1);
    Room* fork = Current();
    OntoExitDoor(-0.3f);  // through the fork into the left branch, over its entrance area
    Frames(1);
    ASSERT_TRUE(main.doorTrigger->Transitioning());
    EXPECT_FLOAT_EQ(CameraX(), 0.0f) << "the pan follows the time scale: frozen while idle";
    Tap();  // running
    Seconds(0.5);
    EXPECT_LT(CameraX(), -0.05f);
    EXPECT_TRUE(main.doorTrigger->Transitioning());

    // A new run halts the pan half way: the pan flag must not stay set.
    main.controller->Reset();
    // The cat back where a run has it (the jumps onto the doors above moved it up to them;
    // left there it would be past the new first room's wall).
    main.cat->transform().SetPosition(main.cat->InitialPos());
    EXPECT_FALSE(main.doorTrigger->Transitioning());
    EXPECT_FLOAT_EQ(CameraX(), 0.0f) << "the camera is back over the first room";

    // And the next fork pans again.
    (void)fork;
    Frames(4);
    for (int i = 0; i < 2; ++i) {
        OntoExitDoor(-0.3f);
        Frames(1);
    }
    EXPECT_TRUE(main.doorTrigger->Transitioning());
    Seconds(1.2);
    EXPECT_NEAR(CameraX(), -kBranchOffset, 1e-4f);
    EXPECT_FALSE(main.doorTrigger->Transitioning());
}

}  // namespace
}  // namespace game
