/*
 * Checks the two programmes a run draws from, without building a world: one hands out rooms with
 * their door request, the other the loot that goes with them. Both move through a list of steps
 * from call to call and are rewound by Reset. The room programme ends after its last step, while
 * the loot programme starts over. The enemy crossing count is static and so shared by all
 * sequences and tests, which is why SetUp clears it before each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cat/EnemyCrossing.h"
#include "core/IntValue.h"
#include "platform/random/Random.h"
#include "world/LootSequence.h"
#include "world/RoomTemplate.h"
#include "world/RoomsAndDoorsSequence.h"

namespace game {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { EnemyCrossing::ResetCounters(); }

    platform::Random::Override random{42};
    // The sequences hold plain pointers to these templates, which therefore must outlive them; as
    // fixture members they do, since the sequences are locals of the test bodies.
    RoomTemplate kitchen{"kitchen", RoomType::KITCHEN, false};
    RoomTemplate bedroom{"bedroom", RoomType::BEDROOM, false};
    RoomTemplate hall{"main", RoomType::MAIN, false};
    RoomTemplate kitchenDogs{"kitchen_e", RoomType::KITCHEN_E, true};
};

TEST_F(SequenceTest, StepsPickTheirRoomAvoidingThePreviousKind) {
    RoomsAndDoorsSequence seq;
    auto fallbackLoot = std::make_shared<LootSequence>();
    auto ownLoot = std::make_shared<LootSequence>();
    seq.defaultLootSequence = fallbackLoot;
    seq.defaultRoomPrefabs = {&kitchen, &bedroom};
    // An empty room list, as in the third step, stands for defaultRoomPrefabs; with a bedroom
    // before it, that leaves the kitchen.
    seq.roomsOptions = {
        {"single candidate", 2, ownLoot, {&kitchen}, DoorType::DOUBLE},
        {"two kinds", 1, nullptr, {&kitchen, &bedroom}, DoorType::SINGLE},
        {"defaults", 1, nullptr, {}, DoorType::TURN},
    };
    seq.Reset();
    const RoomChoice first = seq.NextRoom(RoomType::KITCHEN);
    EXPECT_EQ(first.room, &kitchen) << "a single candidate even of the previous kind";
    EXPECT_EQ(first.doorWidth, 2);
    EXPECT_EQ(first.doorType, DoorType::DOUBLE);
    EXPECT_EQ(first.loot, ownLoot.get());
    const RoomChoice second = seq.NextRoom(RoomType::KITCHEN);
    EXPECT_EQ(second.room, &bedroom);
    EXPECT_EQ(second.loot, fallbackLoot.get()) << "a step without loot takes the default";
    EXPECT_EQ(seq.NextRoom(RoomType::BEDROOM).room, &kitchen) << "defaults of another kind";
    // Three steps are used, so the fourth call finds none: it does not wrap round to the first but
    // answers with width -1 and no loot.
    const RoomChoice usedUp = seq.NextRoom(RoomType::KITCHEN);
    EXPECT_TRUE(usedUp.UsedUp());
    EXPECT_EQ(usedUp.doorWidth, -1);
    EXPECT_EQ(usedUp.doorType, DoorType::SINGLE);
    EXPECT_EQ(usedUp.loot, nullptr);
    EXPECT_TRUE(seq.NextRoom(RoomType::KITCHEN).UsedUp()) << "stays used up";

    // Over many draws, two candidates of different kinds never repeat the previous kind,
    // and without a previous room the first candidate is taken.
    std::set<const RoomTemplate*> seen;
    for (int i = 0; i < 200; ++i) {
        seq.Reset();
        // Uses up the step with a single candidate, so that the next call draws from the one with
        // two kinds.
        seq.NextRoom(std::nullopt);
        const RoomTemplate* r = seq.NextRoom(RoomType::BEDROOM).room;
        EXPECT_NE(r->type, RoomType::BEDROOM);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 1u);
    seen.clear();
    RoomsAndDoorsSequence three;
    three.roomsOptions = {{"", 1, nullptr, {&kitchen, &bedroom, &hall}, DoorType::SINGLE}};
    for (int i = 0; i < 200; ++i) {
        three.Reset();
        const RoomTemplate* r = three.NextRoom(RoomType::KITCHEN).room;
        EXPECT_NE(r, &kitchen);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 2u) << "both other kinds come up";
    three.Reset();
    EXPECT_EQ(three.NextRoom(std::nullopt).room, &kitchen);
}

TEST_F(SequenceTest, EnemyRoomsAdvanceTheCrossingCount) {
    RoomsAndDoorsSequence seq;
    // Six copies of one enemy step: the count climbs to 3 and then swings between 2 and 3 instead
    // of growing on.
    seq.roomsOptions.assign(6, RoomsOptions{"", 1, nullptr, {&kitchenDogs}, DoorType::SINGLE});
    seq.Reset();
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        seq.NextRoom(RoomType::MAIN);
        counts.push_back(EnemyCrossing::enemyCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 2, 3, 2}));
    // The loop left 2 in the shared counter; starting from zero shows that the calm sequence does
    // not touch it.
    EnemyCrossing::enemyCount = 0;
    RoomsAndDoorsSequence calm;
    calm.roomsOptions = {{"", 1, nullptr, {&kitchen}, DoorType::SINGLE}};
    calm.Reset();
    calm.NextRoom(std::nullopt);
    EXPECT_EQ(EnemyCrossing::enemyCount, 0) << "a room without enemy door leaves it";
}

class LootTest : public SequenceTest {
protected:
    // Box mode: a health box and a bonus box are set.
    LootSequence BoxProgramme(std::vector<LootOptions> items) {
        LootSequence loot;
        loot.items = std::move(items);
        loot.KolbasaKorobPrefab = "health_box";
        loot.BoostKorobPrefabs = {"bonus_box"};
        return loot;
    }
};

TEST_F(LootTest, BoxStepsWeaveInTheHealthAndBonusBoxes) {
    // With one step in the programme each room is a box step. The box count is 0 after the first,
    // so rooms 5, 9 and 13 fall on counts 4, 8 and 12, where the health and bonus boxes take
    // turns.
    LootSequence loot = BoxProgramme({{LootType::KOROB, 1, {"box"}}});
    std::vector<std::string> got;
    for (int room = 1; room <= 13; ++room)
        got.emplace_back(loot.NextItem(false).prefab);
    std::vector<std::string> expected(13, "box");
    expected[4] = "health_box";
    expected[8] = "bonus_box";
    expected[12] = "health_box";
    EXPECT_EQ(got, expected);
}

TEST_F(LootTest, BothRoomsOfAForkPairShareTheStepAndTheBoxCount) {
    // The amounts 3 and 5 tell the two coin steps apart, so the last check shows that the pair
    // used up one step between them.
    LootSequence loot = BoxProgramme({{LootType::COIN, 3, {"coin"}},
                                      {LootType::KOROB, 1, {"box"}},
                                      {LootType::COIN, 5, {"coin"}}});
    EXPECT_EQ(loot.NextItem(false).amount, 3);
    const LootItem left = loot.NextItem(true);
    EXPECT_EQ(loot.Counter(), 1) << "the first of a pair does not advance";
    const LootItem right = loot.NextItem(true);
    EXPECT_EQ(left.prefab, "box");
    EXPECT_EQ(right.prefab, "box");
    EXPECT_EQ(loot.KorobCounter(), 0) << "one box step for the pair";
    EXPECT_EQ(loot.Counter(), 2);
    EXPECT_EQ(loot.NextItem(false).amount, 5);
}

TEST_F(LootTest, ResetStartsAFreshPairAfterAnAbandonedBranch) {
    LootSequence loot = BoxProgramme({{LootType::COIN, 1, {"a"}}, {LootType::COIN, 2, {"b"}}});
    loot.NextItem(true);  // the first room of a pair whose sibling never came
    ASSERT_TRUE(loot.ForkVisited());
    // Were the flag kept, the next room would count as the second of the old pair and advance at
    // once, and its sibling would get step b with amount 2.
    loot.Reset();
    EXPECT_FALSE(loot.ForkVisited());
    EXPECT_EQ(loot.NextItem(true).amount, 1);
    EXPECT_EQ(loot.Counter(), 0) << "the next pair's first room plays the first role";
    EXPECT_EQ(loot.NextItem(true).amount, 1);
    EXPECT_EQ(loot.Counter(), 1);
}

TEST_F(LootTest, HealthStepsPauseWhileNotAllowedAndFillBoxesCount) {
    LootSequence loot =
        BoxProgramme({{LootType::KOLBASA, 1, {"sausage"}}, {LootType::COIN, 2, {"coin"}}});
    loot.On9To8HPEvent(false);
    EXPECT_TRUE(loot.NextItem(false).IsNone());
    EXPECT_EQ(loot.Counter(), 1) << "the programme still advances";
    EXPECT_EQ(loot.NextItem(false).prefab, "coin");
    loot.Reset();
    EXPECT_TRUE(loot.AllowKolbasaSpawn());

    LootSequence plain;  // no boxes: a plain cycle
    plain.items = {{LootType::COIN, 2, {"coin"}}, {LootType::KOLBASA, 1, {"sausage"}}};
    plain.On9To8HPEvent(false);
    EXPECT_EQ(plain.NextItem(false).amount, 2);
    EXPECT_EQ(plain.NextItem(false).prefab, "sausage") << "plain mode does not pause health";
    EXPECT_EQ(plain.NextItem(false).amount, 2);
    EXPECT_TRUE(LootSequence{}.NextItem(false).IsNone()) << "an empty programme gives nothing";

    LootSequence fill;
    fill.fillBoxes = std::make_shared<IntValue>();
    fill.fillBoxes->useConstant = false;
    fill.incrementFillBoxes = true;
    EXPECT_TRUE(fill.GetNextFillItem().IsNone()) << "no filler template";
    EXPECT_EQ(fill.fillBoxes->Value(), 1) << "still counted";
    fill.FillKorobPrefab = "filler";
    // The amount is the count after the increment: the call without a template made it 1, so this
    // one gives 2 and the next 3.
    EXPECT_EQ(fill.GetNextFillItem().amount, 2);
    EXPECT_EQ(fill.GetNextFillItem().amount, 3);
    fill.Reset();
    EXPECT_EQ(fill.fillBoxes->Value(), 0);
    // Without the increment the item only reports the count, which Reset has put back to 0.
    fill.incrementFillBoxes = false;
    EXPECT_EQ(fill.GetNextFillItem().amount, 0);
}

}  // namespace
}  // namespace game
