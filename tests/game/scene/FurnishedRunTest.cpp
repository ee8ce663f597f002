#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../RunWorld.h"
#include "cat/CatController.h"
#include "cat/CatHP.h"
#include "cat/CatHitEffect.h"
#include "world/Obstacle.h"
#include "world/Room.h"

namespace game {
namespace {

// The main scene with its furniture: rooms are furnished by their spawners, and a run that
// ends on a piece of furniture ends once.
class FurnishedRunTest : public testing::RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        Furnish();
        Build();
    }
    std::vector<Obstacle*> Furniture() const {
        std::vector<Obstacle*> out;
        for (Room* room : Room::Enabled())
            room->gameObject().GetComponentsInChildren(out);
        return out;
    }
};

TEST_F(FurnishedRunTest, RoomsAreFurnishedOffTheirPath) {
    StartRunning();
    Seconds(3.0);
    const std::vector<Obstacle*> pieces = Furniture();
    EXPECT_GE(pieces.size(), 6u) << "a few pieces in every room in view";
    for (Obstacle* o : pieces) {
        EXPECT_NE(o->InternalCollider(), nullptr) << o->gameObject().Name();
        Room* room = o->gameObject().GetComponentInParent<Room>();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->gameObject().Parent(), nullptr) << "furniture belongs to its room";
    }
}

// The filler boxes of the first rooms' programme (the warm-up's, one a room): its count is a
// constant in the loot file, so every furnished room of the programme gets some, however
// often a run resets the count.
TEST_F(FurnishedRunTest, FurnishedRoomsGetTheProgrammesFillerBoxes) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            main.controller->Reset();  // the count is reset as at every run's start
            Frames(1);
        } else {
            StartRunning();
        }
        Seconds(4.0);
        int boxes = 0;
        for (Obstacle* o : Furniture())
            boxes += o->gameObject().Name().rfind("box_filler", 0) == 0;
        EXPECT_GE(boxes, 1) << "one in each furnished room of the warm-up programme";
    }
}

// Two fatal contacts in the same step: the core of a piece and a dog. The run's coins are
// banked once and the game over comes once.
TEST_F(FurnishedRunTest, AFatalHitBanksTheCoinsOnceAndEndsTheRunOnce) {
    StartRunning();
    Seconds(1.0);
    auto* hp = dynamic_cast<CatHP*>(main.cat->CatHP());
    ASSERT_NE(hp, nullptr);
    auto* hit = main.cat->gameObject().GetComponentInChildren<CatHitEffect>();
    ASSERT_NE(hit, nullptr);
    const std::vector<Obstacle*> pieces = Furniture();
    ASSERT_FALSE(pieces.empty());
    const int before = main.controller->Profile().Coins()->Value();
    hp->SetCoins(12);
    int overs = 0;
    main.states->SetChangeNotice(
        [&](std::string_view, std::string_view to) { overs += to == "GameOver"; });
    platform::GameObject& dog = world->CreateObject("dog");
    dog.SetTag("Enemy");
    auto& bite = dog.AddComponent<platform::BoxCollider>(platform::Vec2{0.2f, 0.2f});
    hp->SetHP(2);
    hit->NotifyTriggerEnter(*pieces.front()->InternalCollider());
    hp->NotifyTriggerEnter(bite);
    Seconds(2.5);
    EXPECT_EQ(TopState(), "GameOver");
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(main.controller->Profile().Coins()->Value(), before + 12) << "banked once";
}

}  // namespace
}  // namespace game
