// The player's profile: start-up values, what each change stores, and how stored texts are
// read when they are incomplete or broken.

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "core/GameBus.h"
#include "data/LocalDataStorage.h"
#include "platform/log/Log.h"

namespace game {
namespace {

using platform::LogCapture;
using platform::LogLevel;

using test::kDefaultSkins;

class CatProfileTest : public test::DataFixture {};

TEST_F(CatProfileTest, FirstStartGivesTheDefaultsAndWritesNothing) {
    MakeController();
    const CatProfile& p = Profile();
    EXPECT_EQ(p.Coins()->Value(), 1000);
    EXPECT_EQ(p.HP(), 3) << "three grazes, not one";
    EXPECT_EQ(p.MaxHP(), 9);
    EXPECT_EQ(p.Level()->Value(), 0);
    EXPECT_EQ(p.NextLevelProgress(), 0);
    EXPECT_EQ(p.ActiveSkins(), kDefaultSkins);
    EXPECT_TRUE(p.Items().empty());
    EXPECT_FALSE(p.HaveItem("red_skin"));
    // Start-up sets the coin asset whose later changes are stored, so a write here would mean that
    // the profile reacted to its own initial value.
    EXPECT_EQ(store->Writes(), 0) << "the first coin value is not written back";
}

TEST_F(CatProfileTest, StartsFromTheStoredValuesWithHealthClampedInMemoryOnly) {
    struct Case {
        int storedHP, storedMaxHP, hp, maxhp;
    };
    // Both values are limited to 1..9 on their own: 0/10 becomes 1/9, and the extreme integers end
    // at the same limits. They are not compared with each other, so 9 health with a maximum of 1
    // stays as stored.
    const Case cases[] = {
        {4, 7, 4, 7}, {0, 10, 1, 9}, {-3, 100, 1, 9}, {INT_MIN, INT_MAX, 1, 9}, {9, 1, 9, 1},
    };
    for (const Case& c : cases) {
        // The store must be filled before MakeController(), because the profile reads it while the
        // controller is being activated.
        store->SetInt("coins", 55);
        store->SetInt("hp", c.storedHP);
        store->SetInt("maxhp", c.storedMaxHP);
        store->SetInt("level", 3);
        store->SetInt("levelprogress", 20);
        // Taken after the values above are stored, so that the comparison below covers the
        // start-up alone.
        const int writes = store->Writes();
        GameController& gc = MakeController();
        SCOPED_TRACE(std::to_string(c.storedHP) + "/" + std::to_string(c.storedMaxHP));
        EXPECT_EQ(Profile().HP(), c.hp);
        EXPECT_EQ(Profile().MaxHP(), c.maxhp);
        EXPECT_EQ(Profile().Coins()->Value(), 55);
        EXPECT_EQ(Profile().Level()->Value(), 3);
        EXPECT_EQ(Profile().NextLevelProgress(), 20);
        EXPECT_EQ(store->Writes(), writes) << "nothing is written back";
        // The coin asset is shared by the passes. The old profile has to be gone before the next
        // one starts, or it would still be listening and store the next start-up value.
        scene.Destroy(gc.gameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(CatProfileTest, HealthSettersStoreOnlyOneToNine) {
    MakeController();
    struct Case {
        int value;
        bool accepted;
    };
    // The refused values come first, while the profile still has its defaults and the store has no
    // health keys. A refused value that slipped through would show at once.
    const Case cases[] = {{0, false}, {10, false}, {-1, false}, {1, true}, {9, true}, {5, true}};
    // 0 stands for "nothing accepted yet". It cannot be mistaken for an accepted value, and it is
    // also what the store returns for a missing key.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Profile().SetHP(c.value);
        Profile().SetMaxHP(c.value);
        if (c.accepted)
            expected = c.value;
        // Until a value is accepted the defaults 3 and 9 remain; after that a refused value would
        // have to leave the last accepted one in place.
        EXPECT_EQ(Profile().HP(), expected == 0 ? 3 : expected);
        EXPECT_EQ(Profile().MaxHP(), expected == 0 ? 9 : expected);
        EXPECT_EQ(store->HasKey("hp"), expected != 0);
        EXPECT_EQ(store->GetInt("hp"), expected);
        EXPECT_EQ(store->GetInt("maxhp"), expected);
        EXPECT_TRUE(store->Unflushed().empty());
    }
}

TEST_F(CatProfileTest, EveryCoinChangeReachesBothBalanceKeysInOneFlush) {
    MakeController();
    const int flushes = store->Flushes();
    // The asset is changed directly, without a call to the profile, so the storing is done by the
    // profile's subscription to it.
    coins->SetValue(777);  // as the health and coin-pack purchases do
    EXPECT_EQ(store->GetInt("coins"), 777);
    EXPECT_EQ(store->GetInt("Coins"), 777) << "the start-up load restores from this key";
    EXPECT_TRUE(store->Unflushed().empty());
    // Two keys are written but flushed together, so the balance under one key is not committed
    // without the other.
    EXPECT_EQ(store->Flushes(), flushes + 1);
}

TEST_F(CatProfileTest, LevelAndProgressSettersStoreAndFlush) {
    MakeController();
    level->SetValue(4);
    // Unlike the coin asset, a change of the level asset's value is not stored by itself.
    EXPECT_FALSE(store->HasKey("level")) << "only the Level setter writes the key";

    auto other = std::make_shared<IntValue>();
    other->useConstant = false;
    other->SetValue(6);
    // The setter takes a whole asset, not a number: the profile keeps this object from now on and
    // stores its current value, 6.
    Profile().SetLevel(other);
    EXPECT_EQ(Profile().Level(), other);
    EXPECT_EQ(store->GetInt("level"), 6);

    Profile().SetNextLevelProgress(-2);  // any value
    EXPECT_EQ(Profile().NextLevelProgress(), -2);
    EXPECT_EQ(store->GetInt("levelprogress"), -2);
    EXPECT_TRUE(store->Unflushed().empty());

    LogCapture log;
    // A null asset is refused with one warning, and the asset handed over before stays in use.
    Profile().SetLevel(nullptr);
    EXPECT_EQ(Profile().Level(), other);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(CatProfileTest, InventoryLoadAddsTheListThenTheStoredText) {
    MakeController();
    // This item is missing from the result below: a load replaces the owned items instead of
    // adding to them.
    Profile().AddItem("old", "", "");
    InventoryData inventory;
    inventory.Coins = 40;
    inventory.Items = {{"a", "Alpha", "first"}, {"b", "", ""}};
    // The text has the form that InventoryToString() produces, and its items go behind those of
    // the list.
    inventory.ItemsAsString = R"({"Items":[{"ItemID":"c","ItemName":"","ItemDescription":""}]})";
    Profile().LoadFromInventory(inventory);
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Profile().Items()[0], (IventoryItem{"a", "Alpha", "first"}));
    EXPECT_EQ(coins->Value(), 40);
    EXPECT_EQ(store->GetInt("Coins"), 40);
}

TEST_F(CatProfileTest, TheControllerLoadsEveryInventoryMessageWhileItLives) {
    GameController& gc = MakeController();
    InventoryData inventory;
    inventory.Coins = 12;
    inventory.Items = {{"hat", "", ""}};
    GameBus::Publish(nullptr, GameController::MSGInventoryAquired, inventory);
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"hat"}));
    EXPECT_EQ(coins->Value(), 12);

    LogCapture log;
    // A payload of another type is refused with one warning and leaves the inventory as it was.
    GameBus::Publish(nullptr, GameController::MSGInventoryAquired, std::string("hat"));
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(ItemIds().size(), 1u);

    // From here on gc and the profile must not be used. The coin asset can still be read because
    // the fixture shares its ownership.
    scene.Destroy(gc.gameObject());
    scene.FlushDestroyed();
    inventory.Coins = 99;
    GameBus::Publish(nullptr, GameController::MSGInventoryAquired, inventory);
    EXPECT_EQ(coins->Value(), 12) << "unsubscribed with the controller";
}

TEST_F(CatProfileTest, UnreadableStoredInventoryIsLoggedOnceAndAddsWhatCanBeRead) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> ids;  // after the list entry "a"
        std::size_t warnings;
    };
    // Broken text costs everything in it, even an id that was complete, as in the truncated case.
    // In well-formed text the loss is limited to the entry: an id of 5 is dropped and the "hat"
    // after it is kept. An entry without an id adds nothing and gives no warning. The list entry
    // "a" survives in each case.
    const Case cases[] = {
        {"not JSON", "red_skin,eyes_0", {"a"}, 1},
        {"truncated", R"({"Items":[{"ItemID":"hat","ItemName":")", {"a"}, 1},
        {"wrong types", R"({"Items":[{"ItemID":5},{"ItemID":"hat"}]})", {"a", "hat"}, 1},
        {"items not a list", R"({"Items":"hat"})", {"a"}, 1},
        {"top level not an object", R"([{"ItemID":"hat"}])", {"a"}, 1},
        {"unknown and missing members",
         R"({"v":2,"Items":[{"ItemID":"hat","x":0},{}]})",
         {"a", "hat"},
         0},
    };
    // One profile can serve all cases because each load starts from an empty list.
    MakeController();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        InventoryData inventory;
        inventory.Items = {{"a", "", ""}};
        inventory.ItemsAsString = c.text;
        Profile().LoadFromInventory(inventory);
        EXPECT_EQ(ItemIds(), c.ids);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warnings);
        // The total equals the number of warnings, so no line of another level was logged either.
        EXPECT_EQ(log.Lines().size(), c.warnings);
    }
}

TEST_F(CatProfileTest, ItemsAreKeptInOrderWithDuplicates) {
    MakeController();
    // Before any load the text is already a valid empty list, not an empty string.
    EXPECT_EQ(Profile().InventoryToString(), R"({"Items":[]})");
    Profile().AddItem("x", "X", "");  // before any load: the list is created
    Profile().AddItem("x", "", "");
    EXPECT_EQ(Profile().Items().size(), 2u);
    EXPECT_TRUE(Profile().HaveItem("x"));
    EXPECT_FALSE(Profile().HaveItem("X")) << "ids compare case-sensitively";
    // The members come in a fixed order and empty ones are written too, so the text can be
    // compared as a whole.
    EXPECT_EQ(Profile().InventoryToString(),
              R"({"Items":[{"ItemID":"x","ItemName":"X","ItemDescription":""},)"
              R"({"ItemID":"x","ItemName":"","ItemDescription":""}]})");
}

TEST_F(CatProfileTest, UnlockItemAddsThenPublishesTheItemFromTheController) {
    GameController& gc = MakeController();
    std::vector<std::string> seen;
    auto subscription =
        GameBus::SubscribeTo(GameController::MSGItemUlocked, [&](const BaseMessage& m) {
            // The profile publishes in the controller's name, so receivers see the controller as
            // sender.
            EXPECT_EQ(m.sender, &gc);
            // The assertion leaves the handler before the null pointer would be read on the next
            // line.
            ASSERT_NE(m.DataAs<std::string>(), nullptr);
            seen.push_back(*m.DataAs<std::string>());
            // Has to be checked inside the handler: once UnlockItem() has returned, the order of
            // adding and publishing can no longer be seen.
            EXPECT_TRUE(Profile().HaveItem(seen.back())) << "added before the message";
        });
    Profile().UnlockItem("rainbow", "Rainbow", "");
    EXPECT_EQ(seen, (std::vector<std::string>{"rainbow"}));
}

TEST_F(CatProfileTest, ProgressTextSetsLevelAndProgressWithoutWriting) {
    struct Case {
        const char* what;
        const char* text;
        int level, progress;
        std::size_t warnings;
    };
    // The profile holds level 2 and progress 7 before each case.
    const Case cases[] = {
        {"empty text resets", "", 0, 0, 0},
        {"whole record", R"({"Level":4,"NextLevelProgress":130})", 4, 130, 0},
        {"any order", R"({"NextLevelProgress":1,"Level":5})", 5, 1, 0},
        {"missing member keeps", R"({"Level":3})", 3, 7, 0},
        {"wrong type keeps", R"({"Level":"9","NextLevelProgress":11})", 2, 11, 1},
        {"too large keeps", R"({"Level":1e12,"NextLevelProgress":11})", 2, 11, 1},
        {"not JSON keeps", "4,130", 2, 7, 1},
        {"truncated keeps", R"({"Level":4,"NextLevelPro)", 2, 7, 1},
    };
    MakeController();
    // The two members are read independently: with a level of "9" or 1e12, which does not fit an
    // int, level 2 stays while progress 11 is taken. Text that does not parse changes neither,
    // although the truncated one holds a complete level 4. Empty text is the exception that resets
    // both to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level->SetValue(2);
        Profile().SetNextLevelProgress(7);
        // SetNextLevelProgress() above writes to the store, so the count has to be read after it.
        const int writes = store->Writes();
        LogCapture log;
        Profile().LoadProfileServerData(c.text);
        EXPECT_EQ(level->Value(), c.level);
        EXPECT_EQ(Profile().NextLevelProgress(), c.progress);
        EXPECT_EQ(store->Writes(), writes);
        EXPECT_EQ(log.Lines().size(), c.warnings);
    }
}

TEST_F(CatProfileTest, CosmeticsTextKeepsTheCurrentItemOfEverySlotItCannotFill) {
    struct Case {
        const char* what;
        const char* text;
        SkinDictionary expected;
        std::size_t warnings;
    };
    const SkinDictionary all{{"skin", "s"}, {"eyes", "e"}, {"boom", "b"}, {"run", "r"}};
    const Case cases[] = {
        {"empty text", "", kDefaultSkins, 0},
        {"all four", R"({"skin":"s","eyes":"e","run":"r","boom":"b"})", all, 0},
        {"extra member", R"({"skin":"s","eyes":"e","run":"r","boom":"b","hat":"h"})", all, 0},
        {"missing slot",
         R"({"skin":"s","run":"r","boom":"b"})",
         {{"skin", "s"}, {"eyes", "eyes_0"}, {"boom", "b"}, {"run", "r"}},
         0},
        {"empty slot",
         R"({"skin":"","eyes":"e","run":"r","boom":"b"})",
         {{"skin", "red_skin"}, {"eyes", "e"}, {"boom", "b"}, {"run", "r"}},
         0},
        {"wrong type",
         R"({"skin":"s","eyes":"e","run":"r","boom":7})",
         {{"skin", "s"}, {"eyes", "e"}, {"boom", "impact_boom"}, {"run", "r"}},
         1},
        {"not JSON", "s,e,r,b", kDefaultSkins, 1},
        {"truncated", R"({"skin":"s","eyes":"e)", kDefaultSkins, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new profile, since a slot that cannot be filled keeps its current item
        // and the expected values count on the defaults being there.
        GameController& gc = MakeController();
        LogCapture log;
        // An empty name and a missing slot keep the default silently, while the number 7 for
        // "boom" keeps impact_boom and logs one line. The other slots of the same text are still
        // taken.
        Profile().SkinsFromString(c.text);
        EXPECT_EQ(Profile().ActiveSkins(), c.expected);
        EXPECT_EQ(log.Lines().size(), c.warnings);
        EXPECT_EQ(store->Writes(), 0);
        scene.Destroy(gc.gameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(CatProfileTest, CosmeticsTextNamingAnUnknownItemKeepsTheSlot) {
    MakeController();
    // Stands in for the item catalogue: it refuses eyes other than eyes_1 and accepts any name for
    // the other types.
    Profile().IsKnownItem = [](std::string_view type, std::string_view name) {
        return type != "eyes" || name == "eyes_1";
    };
    Profile().SkinsFromString(R"({"skin":"s","eyes":"eyes_99","run":"r","boom":"b"})");
    EXPECT_TRUE(Profile().GetSkinActive("eyes", "eyes_0"));
    // Text with a single slot changes that slot alone; the skin "s" from the first text is still
    // active afterwards.
    Profile().SkinsFromString(R"({"eyes":"eyes_1"})");
    EXPECT_TRUE(Profile().GetSkinActive("eyes", "eyes_1"));
    EXPECT_TRUE(Profile().GetSkinActive("skin", "s"));
}

// A stored text that lacks a slot must not cost the default cosmetic at the next choice.
TEST_F(CatProfileTest, ChoosingACosmeticStoresAllFourSlotsInTheStoredOrder) {
    for (bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "through the data manager" : "no data manager");
        // Without this the second pass could find the "Skins" text of the first and succeed
        // without storing anything.
        store->DeleteAll();
        GameController& gc = MakeController();
        if (withManager)
            MakeManager();
        LogCapture log;
        // Names one slot of four. The choice below must then store the defaults for "run" and
        // "boom" along with the two slots that were set.
        Profile().SkinsFromString(R"({"skin":"blue_skin"})");
        Profile().SetSkinActive("eyes", "eyes_2");
        EXPECT_TRUE(Profile().GetSkinActive("eyes", "eyes_2"));
        EXPECT_FALSE(Profile().GetSkinActive("eyes", "eyes_0"));
        EXPECT_EQ(
            store->GetString("Skins"),
            R"({"skin":"blue_skin","eyes":"eyes_2","run":"noruneffect","boom":"impact_boom"})");
        EXPECT_TRUE(store->Unflushed().empty());
        // Without a manager the text is stored all the same, at the price of one warning.
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), withManager ? 0u : 1u);
        scene.Destroy(gc.gameObject());
        if (manager)
            scene.Destroy(manager->gameObject());
        // The second pass makes no manager, so a pointer left over from the first would lead it to
        // a destroyed object.
        manager = nullptr;
        scene.FlushDestroyed();
    }
}

TEST_F(CatProfileTest, RunProgressIsStoredUnderProgress) {
    MakeController();
    MakeManager();
    level->SetValue(3);
    Profile().SetNextLevelProgress(25);
    Profile().SaveProfileServerData();
    // The same form that LoadProfileServerData() reads, so a saved record can be loaded back.
    EXPECT_EQ(store->GetString("Progress"), R"({"Level":3,"NextLevelProgress":25})");
    EXPECT_TRUE(store->Unflushed().empty());
}

TEST_F(CatProfileTest, CoinsAddedWithoutADataProviderAreStillStored) {
    MakeController();
    LogCapture log;
    Profile().AddCoins(50);
    Profile().AddCoins(-20);
    // 1000 at the start, + 50 - 20 = 1030: a negative amount is subtracted.
    EXPECT_EQ(coins->Value(), 1030);
    EXPECT_EQ(store->GetInt("Coins"), 1030);
    EXPECT_EQ(store->GetInt("coins"), 1030);
    EXPECT_TRUE(store->Unflushed().empty());
    // One warning for each of the two AddCoins() calls.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

TEST_F(CatProfileTest, TheCoinSubscriptionEndsWithTheProfile) {
    GameController& gc = MakeController();
    EXPECT_EQ(coins->OnVariableChange.ListenerCount(), 1u);
    scene.Destroy(gc.gameObject());
    scene.FlushDestroyed();
    // The asset is shared and stays alive, so a listener left behind would call into a destroyed
    // profile.
    EXPECT_EQ(coins->OnVariableChange.ListenerCount(), 0u);
    const int writes = store->Writes();
    coins->SetValue(5);  // the asset outlives the scene
    EXPECT_EQ(store->Writes(), writes);
}

TEST_F(CatProfileTest, HandingOverAnotherCoinAssetAfterStartMovesTheSubscription) {
    MakeController();
    auto other = std::make_shared<IntValue>();
    other->useConstant = false;
    // The old coin asset must lose its listener in the same call, or changes to either asset would
    // overwrite the stored balance.
    Profile().UseAssets(other, nullptr);
    EXPECT_EQ(coins->OnVariableChange.ListenerCount(), 0u);
    other->SetValue(12);
    EXPECT_EQ(store->GetInt("Coins"), 12);
    EXPECT_EQ(Profile().Level(), level) << "a null asset keeps the current one";
}

}  // namespace
}  // namespace game
