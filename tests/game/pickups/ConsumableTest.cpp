/*
 * Pickups are spawned from a pool, touched as the cat would touch them, and checked for what they
 * change: coins, health, speed, loot factor, the icon shown and the messages recorded in payloads.
 * SetUp registers one recipe for each pickup name; Spawn then hands out a copy, which a test may
 * adjust before Touch collects it. Instant effects show right after Touch, while timed ones need
 * driver.RunFor to move the clock. Despawned copies are used again, so several tests compare a
 * copy's second life with its first. The loops over cases clear payloads before each case, because
 * the recorded messages otherwise add up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PickupWorld.h"
#include "pickups/BouncingBonus.h"
#include "pickups/BoxShell.h"
#include "pickups/CoinConsumale.h"
#include "pickups/ConsumableType.h"
#include "pickups/ConsumedHandler.h"
#include "pickups/HealthConsumable.h"
#include "pickups/LootBoostConsumable.h"
#include "pickups/SpeedConsumable.h"

namespace game::testing {
namespace {

using platform::SpritePtr;

class ConsumableTest : public PickupWorld {
protected:
    void SetUp() override {
        PickupWorld::SetUp();
        Register<CoinConsumale>("coin", [this](CoinConsumale& c, platform::GameObject& root) {
            c.amount = 1;
            c.audioClips = {"coin"};
            // The first picture is for a loot factor of 1 and the second for 2; any other factor
            // leaves the number as it was.
            c.x1x2Coins = {single, doubled};
            platform::GameObject& number = root.scene().CreateObject("number", &root);
            // Starts without a sprite, so a test can tell "no number shown" from either picture.
            c.numberPop = &number.AddComponent<platform::SpriteRenderer>();
        });
        Register<HealthConsumable>("sausage", [](HealthConsumable& c, platform::GameObject&) {
            c.amount = 1;
            // A duration of 0 makes the pickup instant: its effect is complete at the touch and it
            // never counts as running.
            c.duration = 0.0f;
        });
        Register<SpeedConsumable>("speed", [this](SpeedConsumable& c, platform::GameObject&) {
            // Boosts by a tenth of the amount, so 3 gives 0.3.
            c.amount = 3;
            c.icon = icon;
        });
        Register<LootBoostConsumable>("loot",
                                      [this](LootBoostConsumable& c, platform::GameObject&) {
                                          c.amount = 2;
                                          c.icon = icon;
                                      });
        Register<BoxShell>("box", [](BoxShell& b, platform::GameObject& root) {
            b.content = "coin";
            b.opened = std::make_shared<platform::Sprite>();
            // The box's contact area is a child of its own.
            platform::GameObject& lid = root.scene().CreateObject("lid", &root);
            lid.SetTag("Consumable");
            // A second collider beside the one on the root, so one step can touch the same box
            // through two different colliders.
            lid.AddComponent<platform::BoxCollider>(platform::Vec2{0.3f, 0.3f}).SetTrigger(true);
        });
    }

    // Payloads hold the message type as a plain number, hence the cast.
    int Count(ConsumableType type) const {
        return static_cast<int>(
            std::count(payloads.begin(), payloads.end(), static_cast<int>(type)));
    }

    // The three sprites are empty and differ only as objects; the tests compare pointers, not
    // pictures.
    SpritePtr single = std::make_shared<platform::Sprite>();
    SpritePtr doubled = std::make_shared<platform::Sprite>();
    SpritePtr icon = std::make_shared<platform::Sprite>();
};

TEST_F(ConsumableTest, CoinsGainedByAmountAndLootFactor) {
    struct Case {
        int amount, factor, coins;
        int picture;  // 0 single, 1 doubled, -1 left as it was
    };
    // Coins gained are amount times factor, but the picture follows the factor alone: 3 with
    // factor 2 turns 10 coins into 16, sends six messages and shows the doubled picture, while 0
    // with factor 2 gives no coin and still shows it.
    for (const Case& k : {Case{1, 1, 1, 0}, Case{1, 2, 2, 1}, Case{3, 2, 6, 1}, Case{2, 3, 6, -1},
                          Case{0, 2, 0, 1}, Case{1, 0, 0, -1}}) {
        SCOPED_TRACE(::testing::Message() << "amount " << k.amount << " factor " << k.factor);
        // Starts at 10 and not 0, so that adding to the balance differs from overwriting it.
        health->coins = 10;
        health->multiplier = k.factor;
        payloads.clear();
        auto& coin = Spawn<CoinConsumale>("coin");
        coin.amount = k.amount;
        EXPECT_EQ(coin.numberPop->GetSprite(), nullptr) << "a fresh coin shows no number";
        // Cleared after the spawn, so that only the sounds of the touch are counted.
        sound->played.clear();
        Touch(coin);
        EXPECT_EQ(health->coins, 10 + k.coins);
        EXPECT_EQ(Count(ConsumableType::Coin), k.coins) << "one 2002 per coin gained";
        EXPECT_EQ(payloads.size(), static_cast<std::size_t>(k.coins));
        // For -1 the expected sprite is null, because a fresh coin shows no number and nothing
        // sets one.
        const SpritePtr expected = k.picture == 0 ? single : k.picture == 1 ? doubled : nullptr;
        EXPECT_EQ(coin.numberPop->GetSprite(), expected);
        EXPECT_EQ(sound->played.size(), 2u) << "a coin sounds two clips";
        // Gives the copy back, so the next case can get it again and check that its number was
        // cleared.
        pool.Despawn(coin.gameObject());
    }
}

TEST_F(ConsumableTest, HealthNeverAboveTheMaximumAndAlwaysReported) {
    struct Case {
        int hp, max, amount, expected;
    };
    // The result is hp plus amount, capped at the maximum: 4 of 5 plus 3 gives 5. In the last case
    // 5 + 2147483647 does not fit in an int, so a plain sum before the cap would overflow.
    for (const Case& k : {Case{3, 5, 1, 4}, Case{5, 5, 1, 5}, Case{4, 5, 3, 5}, Case{1, 9, 2, 3},
                          Case{5, 5, 2147483647, 5}}) {
        SCOPED_TRACE(::testing::Message() << k.hp << "/" << k.max << " + " << k.amount);
        health->maxHP = k.max;
        health->hp = k.hp;
        payloads.clear();
        auto& sausage = Spawn<HealthConsumable>("sausage");
        sausage.amount = k.amount;
        Touch(sausage);
        EXPECT_EQ(health->hp, k.expected);
        // One message whatever was gained, even at full health; coins instead send one for each
        // coin.
        EXPECT_EQ(payloads, std::vector<int>{static_cast<int>(ConsumableType::Health)});
        EXPECT_EQ(sausage.gameObject().Parent(), room) << "an instant pickup stays in its room";
        EXPECT_FALSE(sausage.Running());
    }
}

TEST_F(ConsumableTest, SpeedBoostBySignOfItsAmountUntilItEnds) {
    struct Case {
        int amount;
        float boost;
        ConsumableType type;
    };
    // Only an amount above 0 counts as SpeedUp, so 0 is reported as SpeedDown with no boost at
    // all.
    for (const Case& k :
         {Case{3, 0.3f, ConsumableType::SpeedUp}, Case{-3, -0.3f, ConsumableType::SpeedDown},
          Case{0, 0.0f, ConsumableType::SpeedDown}}) {
        SCOPED_TRACE(k.amount);
        payloads.clear();
        auto& speed = Spawn<SpeedConsumable>("speed");
        speed.amount = k.amount;
        Touch(speed);
        EXPECT_NEAR(gc->BoostSpeed, k.boost, 1e-6f);
        EXPECT_EQ(payloads, std::vector<int>{static_cast<int>(k.type)});
        EXPECT_EQ(gui->shown, icon);
        EXPECT_EQ(speed.gameObject().Parent(), nullptr) << "it outlives its room";
        const platform::Handle<platform::GameObject> copy(&speed.gameObject());
        gc->SetInternalMultiplier(1.0f);
        // The two runs bracket the end of a ten-second boost: at 9.5 s it still holds, at 10.5 s
        // it is gone.
        driver.RunFor(9.5);
        EXPECT_NEAR(gc->BoostSpeed, k.boost, 1e-6f);
        driver.RunFor(1.0);
        EXPECT_EQ(gc->BoostSpeed, 0.0f);
        EXPECT_EQ(gui->shown, nullptr);
        // The pickup returns itself to the pool, so the loop needs no Despawn and the next case
        // starts without a boost.
        EXPECT_EQ(pool.LiveCount("speed"), 0u) << "given back when it ends";
    }
}

TEST_F(ConsumableTest, LootBoostDoublesLaterCoinsAndAFatalHitEndsIt) {
    auto& loot = Spawn<LootBoostConsumable>("loot");
    Touch(loot);
    EXPECT_EQ(health->multiplier, 2);
    EXPECT_EQ(payloads, std::vector<int>{static_cast<int>(ConsumableType::LootBoost)});
    auto& coin = Spawn<CoinConsumale>("coin", {0.1f, 0.5f, 0.0f});
    // Drops the loot pickup's own message, so that only the coin's messages are compared below.
    payloads.clear();
    Touch(coin);
    EXPECT_EQ(health->coins, 2);
    // Each 2 is ConsumableType::Coin as a number, not an amount: a coin worth 1 at factor 2 gives
    // two coins and so two messages.
    EXPECT_EQ(payloads, (std::vector<int>{2, 2}));
    EXPECT_EQ(coin.numberPop->GetSprite(), doubled);

    // The hit ends the boost long before its time is up and puts the factor back to 1.
    hit->hit.Raise(nullptr);
    EXPECT_EQ(health->multiplier, 1);
    EXPECT_EQ(gui->shown, nullptr) << "the boost icon is hidden";
    EXPECT_EQ(pool.LiveCount("loot"), 0u);
    hit->hit.Raise(nullptr);
    EXPECT_EQ(gui->hides, 2) << "ended once: its listener went with it";
}

TEST_F(ConsumableTest, NothingIsCollectedUnlessTheCatRuns) {
    auto& coin = Spawn<CoinConsumale>("coin");
    // The name of the current animation decides whether a touch counts. A touch ignored here must
    // not use up the coin, since the same one is collected below.
    animator->current = "catIdle";
    Touch(coin);
    EXPECT_EQ(health->coins, 0);
    EXPECT_FALSE(coin.Consumed());
    animator->current = "catRun";
    Touch(coin);
    EXPECT_EQ(health->coins, 1);
}

TEST_F(ConsumableTest, WithoutGuiTheIconStepsAreLoggedAndTheEffectStillRuns) {
    // The GUI is looked up by its tag, so without the tag it cannot be found although the object
    // still exists. This has to happen before the spawn.
    gui->gameObject().SetTag("Untagged");
    auto& speed = Spawn<SpeedConsumable>("speed");  // a fresh copy finds no GUI
    Touch(speed);
    EXPECT_TRUE(log.Contains("gui controller not initialized in consumable"));
    EXPECT_NEAR(gc->BoostSpeed, 0.3f, 1e-6f);
}

TEST_F(ConsumableTest, WithoutCatHealthTheCoinWarnsAndGivesNothing) {
    // Inactive, disabled and detached from its parent, so that a search starting at that parent
    // does not reach it.
    health->gameObject().SetActive(false);
    health->SetEnabled(false);
    health->gameObject().transform().SetParent(nullptr);
    auto& coin = Spawn<CoinConsumale>("coin");
    Touch(coin);
    EXPECT_TRUE(log.Contains("cat hp context was not passed properly to consumable EnableEffect"));
    EXPECT_TRUE(payloads.empty());
}

// Fault: the countdown ran from the spawn, so an uncollected pickup reached its cancel step
// with no cat saved and, for a speed pickup, ended a boost another one had started.
TEST_F(ConsumableTest, AnUncollectedPickupDoesNotCountDownAndStaysCollectable) {
    auto& lying = Spawn<SpeedConsumable>("speed");
    driver.RunFor(4.0);
    auto& taken = Spawn<SpeedConsumable>("speed", {0.2f, 0.5f, 0.0f});
    // Collected at 4 s, so this boost lasts until 14 s. The check comes at 12 s: ten seconds from
    // the first pickup's spawn are over, and this one has two left.
    Touch(taken);
    driver.RunFor(8.0);  // well past the lying one's ten seconds from its spawn
    EXPECT_NEAR(gc->BoostSpeed, 0.3f, 1e-6f) << "the boost of the collected one still runs";
    EXPECT_EQ(lying.PassedDuration(), 0.0f);
    EXPECT_FALSE(lying.Consumed());
    EXPECT_EQ(lying.gameObject().Parent(), room);
    EXPECT_TRUE(lying.gameObject().GetComponent<platform::Collider>()->IsEnabled());
    Touch(lying);
    EXPECT_TRUE(lying.Running()) << "still collectable";
}

// Fault: a box whose contact area is a child kept it after opening, and any pickup could be
// collected twice in one step.
TEST_F(ConsumableTest, ABoxOpensOnceAndReleasesItsContentInItsRoom) {
    auto& box = Spawn<BoxShell>("box", {0.6f, 1.0f, 0.0f});
    // Child 0 is the picture; the lid was added after it.
    platform::Collider* lid =
        box.transform().Child(1)->gameObject().GetComponent<platform::Collider>();
    // Noted before the touch, because opening moves the box out of the room and changes its order,
    // while the content is measured against the old values.
    const platform::Vec3 local = box.transform().LocalPosition();
    const std::int32_t order = box.sr->SortingOrder();
    Touch(*lid);
    Touch(*box.gameObject().GetComponent<platform::Collider>());  // the same step
    EXPECT_EQ(boxesOpened, 1);
    EXPECT_EQ(pool.LiveCount("coin"), 1u) << "one content";
    EXPECT_FALSE(lid->IsEnabled()) << "every collider of the copy is off";
    // The opened box drops two orders and its content takes the order the box had, so the content
    // is drawn in front.
    EXPECT_EQ(box.sr->SortingOrder(), order - 2);
    Touch(*lid);
    EXPECT_EQ(pool.LiveCount("coin"), 1u);

    std::vector<platform::GameObject*> inRoom;
    for (platform::Transform* t : room->transform().Children())
        inRoom.push_back(&t->gameObject());
    ASSERT_EQ(inRoom.size(), 1u) << "the box left, its content came";
    EXPECT_EQ(inRoom[0]->Name(), "coin");
    EXPECT_NEAR(inRoom[0]->transform().LocalPosition().y, local.y + 0.05f, 1e-5f);
    EXPECT_NEAR(inRoom[0]->transform().LocalPosition().x, local.x, 1e-5f);
    EXPECT_EQ(inRoom[0]->GetComponentInChildren<platform::SpriteRenderer>()->SortingOrder(), order);
}

TEST_F(ConsumableTest, APickupCollectedTwiceInOneStepCountsOnce) {
    auto& coin = Spawn<CoinConsumale>("coin");
    platform::Collider& c = *coin.gameObject().GetComponent<platform::Collider>();
    Touch(c);
    // No time passes between the touches, so the first must mark the coin as collected at once; a
    // change left for the next step would come too late.
    Touch(c);
    EXPECT_EQ(health->coins, 1);
    EXPECT_EQ(payloads.size(), 1u);
}

// Fault: a recycled pickup kept the picture its "consumed" clip cleared and the offset its
// bounce had reached.
TEST_F(ConsumableTest, ARecycledPickupComesBackWithItsPictureAndItsPlace) {
    Register<CoinConsumale>("bouncing", [](CoinConsumale& c, platform::GameObject& root) {
        // The bounce moves the child that holds the picture, so the root keeps its place in the
        // room.
        auto& bounce = root.transform().Child(0)->gameObject().AddComponent<BouncingBonus>();
        bounce.shift = {0.0f, 0.1f, 0.0f};
        bounce.period = 1.0f;
        root.transform().Child(0)->gameObject().AddComponent<ConsumedHandler>();
        c.duration = 0.0f;
    });
    auto& coin = Spawn<CoinConsumale>("bouncing");
    platform::GameObject& picture = coin.transform().Child(0)->gameObject();
    const SpritePtr art = picture.GetComponent<platform::SpriteRenderer>()->GetSprite();
    const platform::Vec3 rest = picture.transform().LocalPosition();
    driver.RunFor(0.5);
    const float firstLife = picture.transform().LocalPosition().y;
    EXPECT_GT(firstLife, rest.y + 0.02f) << "it bobs";
    Touch(coin);
    // Called by hand in place of the clip's event; it clears the sprite, which the next life has
    // to bring back.
    picture.GetComponent<ConsumedHandler>()->ConsumedEvent();
    EXPECT_EQ(picture.GetComponent<platform::SpriteRenderer>()->GetSprite(), nullptr);
    pool.Despawn(coin.gameObject());

    auto& again = Spawn<CoinConsumale>("bouncing");
    // Without this check a brand-new copy would pass the rest of the test and prove nothing about
    // recycling.
    ASSERT_EQ(&again, &coin) << "the same copy";
    EXPECT_EQ(picture.GetComponent<platform::SpriteRenderer>()->GetSprite(), art);
    EXPECT_EQ(picture.transform().LocalPosition(), rest);
    EXPECT_FALSE(again.Consumed());
    // Runs as long as in the first life, so both bounces are at the same point. A leftover offset
    // would shift the centre and give a different height.
    driver.RunFor(0.5);
    EXPECT_NEAR(picture.transform().LocalPosition().y, firstLife, 1e-5f)
        << "it bobs around its own place, as in its first life";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(ConsumableTest, ABoxWhoseContentThePoolCannotGiveLogsAndStaysOpen) {
    auto& box = Spawn<BoxShell>("box");
    // Changed on the spawned copy, before the touch that tries to release it.
    box.content = "no such pickup";
    Touch(box);
    EXPECT_TRUE(log.Contains("could not spawn box content"));
    // Opening does not depend on the content: the box is marked open and counted once even though
    // nothing came out.
    EXPECT_TRUE(box.IsOpened());
    EXPECT_EQ(boxesOpened, 1);
}

// A box's opened message names what it releases and who opened, every time a pooled copy
// opens again and whichever box it is (the message is kept and rewritten in place).
TEST_F(ConsumableTest, EveryOpenedBoxTellsItsOwnContent) {
    std::vector<std::pair<const platform::Component*, std::string>> told;
    const platform::Subscription listen =
        GameBus::SubscribeTo(Consumable::MSGBoxOpened, [&](const BaseMessage& m) {
            const auto* box = m.DataAs<BoxShell::MSGBoxStruct>();
            // The text is copied while the message is being delivered. Its data is rewritten for
            // the next box, so kept pointers would all show the last content.
            told.emplace_back(m.sender, box != nullptr ? box->content : "none");
        });
    auto& first = Spawn<BoxShell>("box");
    Touch(first);
    auto& second = Spawn<BoxShell>("box");
    // Long enough to need storage outside the string object, and followed by the short "coin"
    // again, so the kept message has to grow and shrink without leaving old text behind.
    second.content = "a content whose name is longer than a short string";
    Touch(second);
    // Only the first box goes back, so the next spawn must return that copy while the second stays
    // open.
    pool.Despawn(first.gameObject());
    auto& again = Spawn<BoxShell>("box");
    ASSERT_EQ(&again, &first) << "the same copy";
    Touch(again);
    // The first and last entries are equal because the same copy opens twice with its own content;
    // the second box's long text must not show up in the last one.
    const std::vector<std::pair<const platform::Component*, std::string>> expected{
        {&first, "coin"},
        {&second, "a content whose name is longer than a short string"},
        {&first, "coin"}};
    EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace game::testing
