// The storage layers under the data manager: the fixed keys and their flush rules, batches
// of writes, the generic data saver and its providers, and the registry of cats.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingStore.h"
#include "data/FacebookDataProvider.h"
#include "data/GameDataSaver.h"
#include "data/LocalDataStorage.h"
#include "data/PlayersDB.h"
#include "data/SaveBatch.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/prefs/Preferences.h"

namespace game {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// Gives each test an empty recording store. Preferences owns it, and the plain pointer is kept for
// looking at writes and flushes.
class StorageTest : public ::testing::Test {
protected:
    StorageTest() {
        auto owned = std::make_unique<test::RecordingStore>();
        // The pointer has to be taken before the move, which leaves owned empty.
        store = owned.get();
        platform::Preferences::Install(std::move(owned));
    }
    // Installing null gives up the store, so store must not be used after this.
    ~StorageTest() override { platform::Preferences::Install(nullptr); }

    test::RecordingStore* store = nullptr;
};

TEST_F(StorageTest, EachKeyIsStoredAsGivenAndFlushedUnlessReserved) {
    struct Case {
        const char* key;
        // Saving and reading are wrapped in functions, with numbers read back as text, so that one
        // loop can check integer and string keys alike.
        std::function<void()> save;
        std::function<std::string()> read;
        const char* expected;
        bool flushed;
    };
    using S = LocalDataStorage;
    // -40 and " s " show that nothing is limited or trimmed on the way. UnsyncedItems is the
    // reserved key: its value is written but waits for a later flush.
    const Case cases[] = {
        {"Coins", [] { S::SaveCoins(-40); }, [] { return std::to_string(S::GetCoins()); }, "-40",
         true},
        {"UnsyncCoins", [] { S::SaveUnsyncedCoins(12); },
         [] { return std::to_string(S::GetUnsyncedCoiins()); }, "12", true},
        {"Progress", [] { S::SaveProgress("p"); }, [] { return S::GetProgress(); }, "p", true},
        {"DailyTasks", [] { S::SaveDailyTasks("d"); }, [] { return S::GetDailyTasks(); }, "d",
         true},
        {"Inventory", [] { S::SaveInventoryItems("i"); }, [] { return S::GetInventoryItems(); },
         "i", true},
        {"Skins", [] { S::SaveSkins(" s "); }, [] { return S::GetSkins(); }, " s ", true},
        {"UnsyncedItems", [] { S::SaveUnsyncedItems("u"); }, [] { return S::GetUnsyncedItems(); },
         "u", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.save();
        // Asks the store by the literal key, which saving and reading back through the same class
        // would not check: a changed key name would lose what players have stored.
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_EQ(c.read(), c.expected) << "readable at once, flushed or not";
        EXPECT_EQ(store->Unflushed().count(c.key), c.flushed ? 0u : 1u);
    }
}

TEST_F(StorageTest, AFreshInstallReadsZeroAndEmpty) {
    EXPECT_EQ(LocalDataStorage::GetCoins(), 0);
    EXPECT_EQ(LocalDataStorage::GetUnsyncedCoiins(), 0);
    for (const std::string& text :
         {LocalDataStorage::GetSkins(), LocalDataStorage::GetProgress(),
          LocalDataStorage::GetInventoryItems(), LocalDataStorage::GetDailyTasks(),
          LocalDataStorage::GetUnsyncedItems()}) {
        EXPECT_EQ(text, "");
    }
    // Reading a missing key must not create it with its default.
    EXPECT_EQ(store->Writes(), 0);
}

TEST_F(StorageTest, ABatchHoldsTheFlushesBackUntilTheOutermostOneEnds) {
    {
        SaveBatch outer;
        // Outside a batch this call would flush at once, as would the inventory call below.
        LocalDataStorage::SaveCoins(1);
        {
            SaveBatch inner;
            LocalDataStorage::SaveInventoryItems("x");
        }
        // The inner batch has ended by now, but the outer one is open, so both keys are still
        // waiting.
        EXPECT_EQ(store->Flushes(), 0);
        EXPECT_EQ(store->Unflushed().size(), 2u);
        EXPECT_TRUE(SaveBatch::IsOpen());
    }
    // Closing the outer batch commits both keys with a single flush.
    EXPECT_EQ(store->Flushes(), 1);
    EXPECT_TRUE(store->Unflushed().empty());
    EXPECT_FALSE(SaveBatch::IsOpen());

    { SaveBatch nothingToSave; }
    EXPECT_EQ(store->Flushes(), 1) << "a batch without writes does not flush";
}

TEST_F(StorageTest, GameDataSaverStoresThroughTheDeviceAndFlushes) {
    // A missing key reads as an empty string or 0, so a caller cannot tell it from a stored empty
    // value.
    EXPECT_EQ(GameDataSaver::GetString("Task1"), "");
    EXPECT_EQ(GameDataSaver::GetInt("Task1Progress"), 0);
    EXPECT_TRUE(GameDataSaver::SetString("Task1", "run_far"));
    EXPECT_TRUE(GameDataSaver::SetInt("Task1Progress", 3));
    EXPECT_TRUE(GameDataSaver::SetFloat("f", 0.5f));
    EXPECT_EQ(GameDataSaver::GetString("Task1"), "run_far");
    EXPECT_EQ(GameDataSaver::GetInt("Task1Progress"), 3);
    EXPECT_EQ(GameDataSaver::GetFloat("f"), 0.5f);
    // Three setters were called without a batch, and none of them left its value waiting.
    EXPECT_TRUE(store->Unflushed().empty());
}

TEST_F(StorageTest, TheSocialNetworkProviderFailsEveryCallWithoutStoring) {
    FacebookDataProvider provider;
    LogCapture log;
    // Setters report failure through their result. The getters below have no such way and return 0
    // or an empty string, so the log is where their failure shows.
    EXPECT_FALSE(provider.SetInt("k", 1));
    EXPECT_FALSE(provider.SetFloat("k", 1.0f));
    EXPECT_FALSE(provider.SetString("k", "v"));
    EXPECT_EQ(provider.GetInt("k"), 0);
    EXPECT_EQ(provider.GetFloat("k"), 0.0f);
    EXPECT_EQ(provider.GetString("k"), "");
    EXPECT_EQ(store->Writes(), 0);
    const auto errors = log.Texts(LogLevel::Error);
    // Six calls, six errors. The assertion stops the test before errors[0] is read from an empty
    // list.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0], "FacebookDataProvider: SetInt is not implemented");
}

class PlayersDBTest : public ::testing::Test {
protected:
    CatController& MakeCat(const char* name) {
        return scene.CreateObject(name).AddComponent<CatController>();
    }
    // Declared before the registry, so it is destroyed after it and the cats outlive the registry
    // that points to them.
    platform::Scene scene;
    PlayersDB db;
};

TEST_F(PlayersDBTest, AddAndDelTellTheirSubscribersInOrder) {
    std::vector<std::string> told;
    auto first = db.OnCatAddChange.Connect(
        [&](CatController* c) { told.push_back("add1 " + c->gameObject().Name()); });
    auto second = db.OnCatAddChange.Connect(
        [&](CatController* c) { told.push_back("add2 " + c->gameObject().Name()); });
    auto removed = db.OnCatRemovedChange.Connect(
        [&](CatController* c) { told.push_back("del " + c->gameObject().Name()); });
    CatController& tom = MakeCat("tom");
    CatController& kit = MakeCat("kit");

    // Del() is silent until a first cat has been added. After that it tells its subscribers even
    // about a cat that is not in the list, as with kit below.
    db.Del(&tom);
    EXPECT_TRUE(told.empty()) << "nothing before the first cat is added";
    EXPECT_TRUE(db.GetCats().empty());

    db.Add(&tom);
    db.Add(&tom);  // no duplicate check
    second.Release();
    db.Del(&kit);  // never added: still told
    db.Del(&tom);
    EXPECT_EQ(told, (std::vector<std::string>{"add1 tom", "add2 tom", "add1 tom", "add2 tom",
                                              "del kit", "del tom"}));
    // tom was added twice and removed once: Del() takes out one entry, not all entries of that
    // cat.
    EXPECT_EQ(db.GetCats(), (std::vector<CatController*>{&tom}));
}

TEST_F(PlayersDBTest, CatsMayLeaveWhileTheListIsWalked) {
    std::vector<CatController*> cats;
    for (const char* name : {"a", "b", "c"}) {
        cats.push_back(&MakeCat(name));
        db.Add(cats.back());
    }
    // A walk that disables each cat it visits, as a state leaving the run does.
    std::vector<CatController*> visited;
    // GetCats() hands out a list of its own, so Del() in the body shortens the registry and not
    // the list being walked. Walking the registry's own list this way would skip cats or use
    // invalid iterators.
    for (CatController* cat : db.GetCats()) {
        visited.push_back(cat);
        db.Del(cat);
    }
    EXPECT_EQ(visited, cats);
    EXPECT_TRUE(db.GetCats().empty());
    // An empty registry gives null, which callers have to check.
    EXPECT_EQ(db.FirstCat(), nullptr);
}

// The per-frame form fills the caller's list: what was in it goes, and once it has grown
// the same storage serves every later frame.
TEST_F(PlayersDBTest, TheCopyIntoAKeptListReplacesItsContentInItsOwnStorage) {
    CatController& a = MakeCat("a");
    CatController& b = MakeCat("b");
    db.Add(&a);
    db.Add(&b);
    // Starts with three entries, more than there are cats, so a leftover or an appended entry
    // would show in the result.
    std::vector<CatController*> kept{&b, &b, &b};
    db.GetCats(kept);
    EXPECT_EQ(kept, (std::vector<CatController*>{&a, &b}));
    // Remembered once the list has been filled. The next result has one entry instead of two, so
    // there is no reason to allocate again.
    const CatController* const* storage = kept.data();
    scene.Destroy(a.gameObject());
    scene.FlushDestroyed();
    db.GetCats(kept);
    EXPECT_EQ(kept, (std::vector<CatController*>{&b}));
    EXPECT_EQ(kept.data(), storage);
}

TEST_F(PlayersDBTest, ADestroyedCatIsSkippedNotDangling) {
    CatController& a = MakeCat("a");
    CatController& b = MakeCat("b");
    db.Add(&a);
    db.Add(&b);
    EXPECT_EQ(db.FirstCat(), &a);
    // The test does not call Del() for this cat: being destroyed is enough for it to drop out of
    // the lists and for FirstCat() to move on to b.
    scene.Destroy(a.gameObject());
    scene.FlushDestroyed();
    EXPECT_EQ(db.GetCats(), (std::vector<CatController*>{&b}));
    EXPECT_EQ(db.FirstCat(), &b);

    LogCapture log;
    // A null cat is refused with one warning and takes no place in the list, so b remains the
    // single entry.
    db.Add(nullptr);
    EXPECT_EQ(db.GetCats().size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace game
