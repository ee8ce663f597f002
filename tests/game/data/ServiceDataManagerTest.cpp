// The data manager: purchases and grants, the start-up load, coin bookkeeping and the
// backend result handlers.

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "core/GameBus.h"
#include "data/InventoryData.h"
#include "platform/log/Log.h"

namespace game {
namespace {

using platform::LogCapture;
using platform::LogLevel;

using test::kDefaultSkins;

// Drives the data manager against a recording preferences store and shared coin and level values,
// then checks three things: the values in memory, the stored texts and whether anything is left
// unflushed. Most scenarios need a controller as well as a manager, since the controller gives
// access to the profile that receives items, skins and progress. Backend answers are simulated by
// calling the result handlers directly with a success flag and a payload. Tests that loop over
// cases reset the store and destroy their objects in each round, so that no state passes to the
// next.
class ServiceDataManagerTest : public test::DataFixture {};

TEST_F(ServiceDataManagerTest, PurchaseDebitsGrantsAndCommitsBothInOneFlushBeforeAnswering) {
    MakeController();
    ServiceDataManager& m = MakeManager();
    coins->SetValue(150);
    // Drops the entries made by setting the balance to 150, so the journal holds the purchase
    // alone.
    journal.clear();
    auto coinListener = coins->OnVariableChange.Connect(
        [&](int value, int) { journal.push_back("coins " + std::to_string(value)); });
    auto unlocked = GameBus::SubscribeTo(
        GameController::MSGItemUlocked,
        [&](const BaseMessage& msg) { journal.push_back("1008 " + *msg.DataAs<std::string>()); });

    m.PurchaseItem("x", 100, [&](bool ok) { journal.push_back(ok ? "cb true" : "cb false"); });

    const std::string inventory =
        R"(set Inventory={"Items":[{"ItemID":"x","ItemName":"","ItemDescription":""}]})";
    // The order is the point: 150 - 100 = 50 is stored before listeners hear of it, the item is
    // added next, and the single flush comes after both. A flush between payment and item could
    // leave a player on disk who has paid and owns nothing. The caller is answered last, when the
    // result is already durable.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"set coins=50", "set Coins=50", "coins 50", "set Coins=50",
                                        "1008 x", inventory, "flush", "cb true"}));
    EXPECT_EQ(coins->Value(), 50);
    EXPECT_TRUE(Profile().HaveItem("x"));
    EXPECT_TRUE(store->Unflushed().empty());
}

TEST_F(ServiceDataManagerTest, GrantingAnOwnedItemStoresBothEntries) {
    MakeController();
    ServiceDataManager& m = MakeManager();
    m.GrantItem("hat");
    m.GrantItem("hat");
    // Ownership is a list and not a set: a second grant of the same id is neither refused nor
    // merged.
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"hat", "hat"}));
    EXPECT_EQ(store->GetString("Inventory"),
              R"({"Items":[{"ItemID":"hat","ItemName":"","ItemDescription":""},)"
              R"({"ItemID":"hat","ItemName":"","ItemDescription":""}]})");
    EXPECT_TRUE(store->Unflushed().empty());
}

TEST_F(ServiceDataManagerTest, WithoutAControllerNothingIsSoldAndTheCallerHearsFalse) {
    ServiceDataManager& m = MakeManager();
    coins->SetValue(150);
    LogCapture log;
    std::optional<bool> answer;
    m.PurchaseItem("x", 100, [&](bool ok) { answer = ok; });
    m.GrantItem("y");
    m.LoadLocalData();  // nobody to hand the inventory to; blank skins and progress skipped
    // An empty optional is not equal to false, so this also fails if the callback was never
    // called.
    EXPECT_EQ(answer, false);
    EXPECT_EQ(coins->Value(), 150);
    EXPECT_FALSE(store->HasKey("Inventory"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}

TEST_F(ServiceDataManagerTest, FreshInstallLoadPublishesAnEmptyInventoryAndLeavesTheRest) {
    MakeController();
    ServiceDataManager& m = MakeManager();
    // Level 3 and progress 5 stand for values already in memory. With no stored progress record,
    // the load must leave them alone and not reset them to zero.
    level->SetValue(3);
    Profile().SetNextLevelProgress(5);
    std::vector<InventoryData> published;
    auto subscription =
        GameBus::SubscribeTo(GameController::MSGInventoryAquired, [&](const BaseMessage& msg) {
            EXPECT_EQ(msg.sender, &m);
            // Copied inside the handler, so the checks after the load do not depend on how long
            // the message lives.
            published.push_back(*msg.DataAs<InventoryData>());
        });
    m.LoadLocalData();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].Coins, 0);
    EXPECT_TRUE(published[0].Items.empty());
    EXPECT_EQ(published[0].ItemsAsString, "");
    EXPECT_EQ(coins->Value(), 0) << "the profile took the stored balance";
    EXPECT_EQ(Profile().ActiveSkins(), kDefaultSkins);
    EXPECT_EQ(level->Value(), 3);
    EXPECT_EQ(Profile().NextLevelProgress(), 5);
}

TEST_F(ServiceDataManagerTest, LoadRestoresStoredDataAndSkipsBlankTexts) {
    // Blank means empty or whitespace only, line breaks and tabs included.
    for (const char* blank : {"", " ", "\n\t "}) {
        SCOPED_TRACE(testing::PrintToString(blank));
        // The store is shared by all rounds, so each one begins by emptying it.
        store->DeleteAll();
        store->SetInt("Coins", 420);
        store->SetString("Inventory", R"({"Items":[{"ItemID":"hat"},{"ItemID":"eyes_3"}]})");
        store->SetString("Skins", R"({"skin":"tabby","eyes":"eyes_3","run":"r","boom":"b"})");
        store->SetString("Progress", R"({"Level":6,"NextLevelProgress":44})");
        GameController& gc = MakeController();
        ServiceDataManager& m = MakeManager();
        m.LoadLocalData();
        EXPECT_EQ(coins->Value(), 420);
        EXPECT_EQ(ItemIds(), (std::vector<std::string>{"hat", "eyes_3"}));
        EXPECT_TRUE(Profile().GetSkinActive("skin", "tabby"));
        EXPECT_EQ(level->Value(), 6);
        EXPECT_EQ(Profile().NextLevelProgress(), 44);

        // Blank texts are not parsed: the loaded values stay.
        store->SetString("Skins", blank);
        store->SetString("Progress", blank);
        // Capturing starts after the full load, so only the two blank reads below can add lines.
        LogCapture log;
        m.LoadSkins();
        m.LoadProgress();
        EXPECT_TRUE(Profile().GetSkinActive("skin", "tabby"));
        EXPECT_EQ(level->Value(), 6);
        EXPECT_TRUE(log.Lines().empty());

        // The next round makes its own controller and manager. The manager lookup caches a live
        // one, so this pair has to be gone first.
        scene.Destroy(gc.gameObject());
        scene.Destroy(m.gameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(ServiceDataManagerTest, BrokenStoredRecordsLeaveTheDefaultsWithOneLogLine) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Each record is broken in three ways: cut short, not JSON at all, and valid JSON with values
    // of the wrong type. The third skins case has no usable slot, and it must leave the default
    // skins instead of blanking them.
    const Case cases[] = {
        {"Inventory", R"({"Items":[{"ItemID":"hat","ItemNa)"},
        {"Inventory", "hat;eyes_3"},
        {"Inventory", R"({"Items":{"ItemID":"hat"}})"},
        {"Skins", R"({"skin":"tabby","ey)"},
        {"Skins", "tabby"},
        {"Skins", R"({"skin":1,"eyes":[],"run":null,"boom":{}})"},
        {"Progress", R"({"Level":6,"Next)"},
        {"Progress", "6/44"},
        {"Progress", R"({"Level":"6","NextLevelProgress":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        store->DeleteAll();
        store->SetString(c.key, c.text);
        GameController& gc = MakeController();
        ServiceDataManager& m = MakeManager();
        LogCapture log;
        m.LoadLocalData();
        EXPECT_TRUE(Profile().Items().empty());
        EXPECT_EQ(Profile().ActiveSkins(), kDefaultSkins);
        EXPECT_EQ(level->Value(), 0);
        EXPECT_EQ(Profile().NextLevelProgress(), 0);
        // Together with the next check this says that the only line is a warning. Just one record
        // is stored in each round, so the absent ones must load without a word.
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
        // A failed read must not overwrite or delete the text it could not understand.
        EXPECT_EQ(store->GetString(c.key), c.text) << "left as it was for the next start";
        scene.Destroy(gc.gameObject());
        scene.Destroy(m.gameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(ServiceDataManagerTest, UnsynchronisedCoinsAreWrittenUnlessLoadFlagIsSet) {
    for (bool loadFlag : {false, true}) {
        SCOPED_TRACE(loadFlag ? "LoadFlag" : "no LoadFlag");
        store->DeleteAll();
        ServiceDataManager& m = MakeManager();
        m.LoadFlag = loadFlag;
        LogCapture log;

        m.SetUnsyncedCoinsValue(30);
        // The flag affects only what is stored: the count in memory is the same in both rounds.
        EXPECT_EQ(m.UnsyncedCoinsValue(), 30);
        m.OnCoinsAddResultAquired(false, 50);  // the backend did not get 50
        m.OnCoinsAddResultAquired(true, 999);  // success changes nothing
        // 30 set plus the 50 that failed to arrive gives 80. The 999 was delivered, so it is not
        // owed.
        EXPECT_EQ(m.UnsyncedCoinsValue(), 80);
        EXPECT_EQ(store->HasKey("UnsyncCoins"), !loadFlag);
        // With the flag set the key was never written, so the read falls back to its default of 0.
        EXPECT_EQ(store->GetInt("UnsyncCoins"), loadFlag ? 0 : 80);

        m.OnCoinsSyncValueResult(false, 0);
        EXPECT_EQ(m.UnsyncedCoinsValue(), 80);
        // The full list is compared, so the failed add of 50 above must not have logged a warning
        // either.
        EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"Coins sync failed"}));
        m.OnCoinsSyncValueResult(true, 0);
        EXPECT_EQ(m.UnsyncedCoinsValue(), 0);
        // Holds in both rounds, since a stored zero and an absent key read the same here.
        EXPECT_EQ(store->GetInt("UnsyncCoins"), 0);
        EXPECT_TRUE(store->Unflushed().empty());

        // The sync above brought the count back to 0, so this call lands exactly on the limit and
        // the next would overflow a signed int without the clamp.
        m.OnCoinsAddResultAquired(false, INT_MAX);
        m.OnCoinsAddResultAquired(false, 1);
        EXPECT_EQ(m.UnsyncedCoinsValue(), INT_MAX) << "the count stops at the limit";

        scene.Destroy(m.gameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(ServiceDataManagerTest, CoinSumsStopAtTheLimitsAndUseTheProfileBalanceWhenUnset) {
    MakeController();
    ServiceDataManager& m = MakeManager();
    m.CoinsValue = nullptr;  // falls back to the profile's coin value, the same asset here
    coins->SetValue(INT_MAX - 5);
    // INT_MAX - 5 + 10 would pass the limit by 5. The sum stops at INT_MAX, and the call still
    // reports success.
    EXPECT_TRUE(ServiceDataManager::AddCoins(10));
    EXPECT_EQ(coins->Value(), INT_MAX);
    EXPECT_EQ(store->GetInt("Coins"), INT_MAX);
    coins->SetValue(INT_MIN + 5);
    // The lower limit is checked through the profile's own method: INT_MIN + 5 - 10 stops at
    // INT_MIN instead of wrapping round to a large balance.
    Profile().AddCoins(-10);
    EXPECT_EQ(coins->Value(), INT_MIN);
}

TEST_F(ServiceDataManagerTest, BackendProgressLoadsOnlyANonBlankSuccess) {
    MakeController();
    ServiceDataManager& m = MakeManager();
    // 5 and 9 differ from both backend texts below (1 and 1, 7 and 2), so the checks show which
    // source won.
    level->SetValue(5);
    Profile().SetNextLevelProgress(9);
    m.OnGetProgressData(true, "");  // nothing stored on the backend: keep the local progress
    m.OnGetProgressData(true, "  ");
    // The text is valid, but the failure flag outranks it.
    m.OnGetProgressData(false, R"({"Level":1,"NextLevelProgress":1})");
    EXPECT_EQ(level->Value(), 5);
    EXPECT_EQ(Profile().NextLevelProgress(), 9);
    m.OnGetProgressData(true, R"({"Level":7,"NextLevelProgress":2})");
    EXPECT_EQ(level->Value(), 7);
    EXPECT_EQ(Profile().NextLevelProgress(), 2);
}

TEST_F(ServiceDataManagerTest, BackendInventoryReachesTheProfileThroughTheInventoryMessage) {
    MakeController();
    ServiceDataManager& m = MakeManager();
    // An item that only the local profile has, to show what each kind of answer does to it.
    Profile().AddItem("local", "", "");
    GetUserInventoryResult result;
    // The balance is taken from the "CN" entry by its key; the other currency must not reach the
    // coins.
    result.VirtualCurrency = {{"XP", 3}, {"CN", 75}};
    result.Inventory = {{"hat", "Top hat", "gift"}, {"eyes_2", "", ""}};

    m.OnGetInventoryDataFromServer(false, &result);
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"local"}));

    m.OnGetInventoryDataFromServer(true, &result);
    EXPECT_EQ(coins->Value(), 75);
    // A successful answer replaces the local list and does not merge with it: "local" is gone.
    EXPECT_EQ(ItemIds(), (std::vector<std::string>{"hat", "eyes_2"}));
    EXPECT_EQ(Profile().Items()[0], (IventoryItem{"hat", "Top hat", "gift"}));

    // A successful answer without the currency counts as a balance of 0, not as "unchanged".
    result.VirtualCurrency.erase("CN");
    m.OnGetInventoryDataFromServer(true, &result);
    EXPECT_EQ(coins->Value(), 0);

    LogCapture log;
    // Success without a result is treated as no data: one warning, and the two items from before
    // stay.
    m.OnGetInventoryDataFromServer(true, nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(ItemIds().size(), 2u);
}

TEST_F(ServiceDataManagerTest, ConfirmedItemsLeaveTheUnsynchronisedList) {
    ServiceDataManager& m = MakeManager();
    m.UnsyncedItems() = {"a", "b", "a"};
    m.OnItemSyncResult(false, "a");
    m.OnItemSyncResult(true, "a");
    m.OnItemSyncResult(true, "zzz");
    // One confirmation removes one entry, the first match: a, b, a becomes b, a. The failed answer
    // and the unknown id change nothing, so a second copy still waits for its own confirmation.
    EXPECT_EQ(m.UnsyncedItems(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ServiceDataManagerTest, DailyTasksAreHandedBackAtOnceAndSavedFlushed) {
    ServiceDataManager& m = MakeManager();
    std::vector<std::string> answers;
    m.GetDailyTasks([&](const std::string& text) { answers.push_back(text); });
    // A null callback is accepted and simply gets no answer, which is why only two answers are
    // expected below.
    m.GetDailyTasks(nullptr);
    m.SaveTasks(R"({"Task1":"run","Task1Progress":2})");
    EXPECT_TRUE(store->Unflushed().empty());
    m.GetDailyTasks([&](const std::string& text) { answers.push_back(text); });
    EXPECT_EQ(answers, (std::vector<std::string>{"", R"({"Task1":"run","Task1Progress":2})"}));
}

TEST_F(ServiceDataManagerTest, TheManagerIsFoundByItsTagAndCachedWhileAlive) {
    EXPECT_EQ(ServiceDataManager::GetDataProvider(), nullptr);
    EXPECT_FALSE(ServiceDataManager::AddCoins(5));

    // The component alone is not enough to be found; its object must carry the provider's tag.
    platform::GameObject& untagged = scene.CreateObject("not the provider");
    untagged.AddComponent<ServiceDataManager>();
    EXPECT_EQ(ServiceDataManager::GetDataProvider(), nullptr);

    ServiceDataManager& m = MakeManager();
    EXPECT_EQ(ServiceDataManager::GetDataProvider(), &m);
    // Once found, the manager is not searched for again, so losing the tag has no effect while it
    // lives.
    m.gameObject().SetTag("Untagged");
    EXPECT_EQ(ServiceDataManager::GetDataProvider(), &m) << "cached";

    scene.Destroy(m.gameObject());
    scene.FlushDestroyed();
    // The cache must not outlive the object: after destruction the lookup gives null, and a later
    // manager is found by a new search.
    EXPECT_EQ(ServiceDataManager::GetDataProvider(), nullptr);
    ServiceDataManager& replacement = MakeManager();
    EXPECT_EQ(ServiceDataManager::GetDataProvider(), &replacement);
}

}  // namespace
}  // namespace game
