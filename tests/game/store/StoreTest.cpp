// Cosmetic items (ownership, one on per slot, who hears it), the store's buttons and list,
// and the coins hint.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../data/DataFixture.h"
#include "core/GameBus.h"
#include "data/GetPlayerDataStateLogic.h"
#include "data/PlayfabHelper.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "store/GameStore.h"
#include "store/HPPurchase.h"
#include "store/PurchasableEffect.h"
#include "store/PurchaseAvailable.h"
#include "store/UnlockButton.h"

namespace game {
namespace {

// Builds store components on scene objects, drives them with direct calls and bus messages, and
// checks the events heard, the balances, the saved strings and the log. The fixture's three skins
// share one type and exclude each other, and the controller gets the same item objects as the
// tests. Recorder writes what it hears into a vector owned by the test, so one list shows the
// order across items. DataLoaded sets the static flag before publishing, which lets listeners made
// earlier register then and listeners made later register on activation.
struct Recorder final : PurchasableItemsListener {
    // Not owned. Null until Listen sets it, and the handler records nothing while it is null.
    std::vector<std::string>* heard = nullptr;
    void OnActiveStatusEventRaised(bool active, const PurchasableItem& item) override {
        if (heard)
            heard->push_back(item.prefName + (active ? " on" : " off"));
    }
};

class StoreTest : public test::DataFixture {
protected:
    StoreTest() {
        // The flag and the store's list are static and outlive a test, so both are cleared here
        // before anything is built and again in the destructor.
        GetPlayerDataStateLogic::MSGPlayerDataLoaded = false;
        GameStore::Reset();
        MakeController();
        MakeManager();
        for (const char* name : {"red_skin", "black_skin", "white_skin"}) {
            auto item = std::make_shared<PurchasableItem>();
            item->prefName = name;
            item->prefType = "skin";
            skins.push_back(item);
        }
        // Red is owned without an inventory entry. White carries the price and level that the
        // buying test works against: 120 coins and level 3.
        skins[0]->prePurchased = true;
        skins[2]->price = 120;
        skins[2]->requirelevel = 3;
        // The exclusion runs both ways: three items with two rivals each make six links, and no
        // item is listed as its own rival.
        for (const auto& a : skins) {
            for (const auto& b : skins) {
                if (a != b)
                    a->mutuallyExlusiveWith.push_back(b);
            }
        }
        controller->purchasableItems = skins;
    }
    ~StoreTest() override {
        GetPlayerDataStateLogic::MSGPlayerDataLoaded = false;
        GameStore::Reset();
    }
    // Settings first, then the creation step, as the scene builds its objects.
    template <class T>
    T& Make(const char* name) {
        platform::GameObject& o = scene.CreateObject(name);
        o.SetActive(false);
        auto& c = o.AddComponent<T>();
        c.purchasableItems = skins;
        return c;
    }
    // After DataLoaded the new recorder registers during this call and hears the present state of
    // the items, so tests clear the vector before the change they want to watch.
    Recorder& Listen(std::vector<std::string>& heard) {
        auto& r = Make<Recorder>("recorder");
        r.heard = &heard;
        r.gameObject().SetActive(true);
        return r;
    }
    void DataLoaded() {
        GetPlayerDataStateLogic::MSGPlayerDataLoaded = true;
        GameBus::Publish(nullptr, GameController::MSGPlayerDataLoaded);
        GameBus::Publish(nullptr, GameController::MSGPLoginAndDataSequenceComplete);
    }

    std::vector<PurchasableItemPtr> skins;
};

TEST_F(StoreTest, OneItemOfASlotIsOnAndListenersHearTheOldOneGoOffFirst) {
    // Sent before DataLoaded so that black_skin already counts as owned when the listeners
    // register. White is not in the list and stays unowned.
    GameBus::Publish(manager, GameController::MSGInventoryAquired,
                     InventoryData{0, {}, R"({"Items":[{"ItemID":"black_skin"}]})"});
    std::vector<std::string> heard;
    Listen(heard);
    DataLoaded();
    EXPECT_TRUE(skins[0]->Purchased()) << "owned from the start";
    EXPECT_TRUE(skins[0]->Active()) << "the profile's default skin";
    EXPECT_TRUE(skins[1]->Purchased()) << "from the inventory";
    EXPECT_FALSE(skins[2]->Purchased());
    EXPECT_EQ(heard, (std::vector<std::string>{"red_skin on", "black_skin off", "white_skin off"}))
        << "each registration reports the present state";

    heard.clear();
    // Capturing starts after registration, so the lines searched below come from the one change
    // that follows.
    platform::LogCapture log;
    skins[1]->SetActive(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"red_skin off", "black_skin on"}));
    const auto lines = log.Texts(platform::LogLevel::Info);
    // Position of the first line equal to the text, or lines.size() when there is none.
    const auto at = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    EXPECT_LT(at("Purchasable red_skin raise False"), at("Purchasable black_skin raise True"));
    // Red's walk over its listeners has ended before black's begins, so the two raises follow each
    // other and are not nested.
    EXPECT_LT(at("Purchasable red_skin End raise"), at("Purchasable black_skin raise True"));
    EXPECT_TRUE(Profile().GetSkinActive("skin", "black_skin"));
    EXPECT_NE(store->GetString("Skins").find(R"("skin":"black_skin")"), std::string::npos);

    heard.clear();
    skins[1]->SetActive(true);
    skins[2]->SetActive(true);
    EXPECT_TRUE(heard.empty()) << "already on; not owned";
    // The refused request for white must not have switched off its rivals on the way.
    EXPECT_TRUE(skins[1]->Active());
}

TEST_F(StoreTest, ListenersLeaveCleanlyAndARaiseWalksACopy) {
    std::vector<std::string> heard;
    Recorder& early = Listen(heard);
    Recorder& gone = Listen(heard);
    scene.Destroy(gone.gameObject());
    scene.FlushDestroyed();
    DataLoaded();
    // Both recorders write to the same vector, so three entries mean one recorder heard three
    // items. Six would mean the destroyed one had registered too.
    EXPECT_EQ(heard.size(), 3u) << "the destroyed one no longer waits for 1006";
    EXPECT_EQ(skins[0]->ListenerCount(), 2u) << "the controller and the live recorder";

    // A listener that destroys another during a raise: the walk goes on safely.
    struct Destroyer final : PurchasableItemsListener {
        // A handle, because the victim dies during the test: Get then gives null and later raises
        // pass it by.
        platform::Handle<Recorder> victim;
        void OnActiveStatusEventRaised(bool active, const PurchasableItem&) override {
            // Reacting to "on" alone lets the victim live through red's "off" raise and die in the
            // middle of black's "on" raise.
            if (Recorder* v = victim.Get(); active && v) {
                v->gameObject().scene().Destroy(v->gameObject());
                v->gameObject().scene().FlushDestroyed();
            }
        }
    };
    auto& d = Make<Destroyer>("destroyer");
    d.gameObject().SetActive(true);
    // The victim is set after Listen returns, so the "red_skin on" reported at registration cannot
    // destroy it early.
    d.victim = &Listen(heard);  // registered after the destroyer
    (void)early;
    heard.clear();
    platform::LogCapture log;
    // Black has to be owned here, since SetActive leaves an unowned item off and raises nothing.
    Profile().AddItem("black_skin", "", "");
    skins[1]->SetPurchased(true);
    skins[1]->SetActive(true);
    // Red's "off" reaches both recorders, hence two entries. For black's "on" the early recorder
    // is told first, then the destroyer removes the late one before its turn, hence one entry.
    EXPECT_EQ(heard, (std::vector<std::string>{"red_skin off", "red_skin off", "black_skin on"}))
        << "the late one is gone before black_skin goes on";
    // The walk's copy still lists the destroyed recorder, so its turn comes up, is logged and is
    // skipped. The text is matched with the spelling the log uses.
    EXPECT_TRUE(log.Contains("subscriber disapepared: Purchasable black_skin"));
    EXPECT_EQ(skins[1]->ListenerCount(), 3u) << "controller, early, destroyer";
}

TEST_F(StoreTest, BuyingWithExactlyThePriceOwnsAndEquipsTheItemInOnePress) {
    std::vector<std::string> heard;
    Listen(heard);
    platform::GameObject& tabObject = scene.CreateObject("tab");
    tabObject.AddComponent<platform::Button>();
    auto& tab = tabObject.AddComponent<PurchasableEffect>();
    // The tab stands for white alone, and its settings are in place before DataLoaded sends the
    // messages.
    tab.purchasableItems = {skins[2]};
    platform::GameObject& buyObject = scene.CreateObject("buy");
    auto& buyButton = buyObject.AddComponent<platform::Button>();
    auto& unlock = buyObject.AddComponent<UnlockButton>();
    unlock.target = &tab;
    coins->SetValue(120);
    level->SetValue(2);
    DataLoaded();
    EXPECT_FALSE(buyButton.Interactable()) << "level 2 of 3";
    EXPECT_FALSE(tabObject.GetComponent<platform::Button>()->Interactable()) << "not owned";
    // Calls the handler directly, past the disabled button, so the handler's own level check has
    // to refuse.
    unlock.OnClick();
    EXPECT_EQ(coins->Value(), 120) << "a press below the level buys nothing";
    level->SetValue(3);
    EXPECT_TRUE(buyButton.Interactable()) << "the level alone enables it";

    heard.clear();
    // Goes through the button this time, so the link from button to UnlockButton is covered as
    // well.
    buyButton.onClick.Invoke();
    EXPECT_EQ(coins->Value(), 0);
    // The balance is saved under two keys that differ only in case, and 120 - 120 must reach both.
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_TRUE(skins[2]->Active());
    // Black was not on, so excluding it raises no event.
    EXPECT_EQ(heard, (std::vector<std::string>{"red_skin off", "white_skin on"}));
    EXPECT_FALSE(buyObject.ActiveSelf());
    EXPECT_TRUE(tabObject.GetComponent<platform::Button>()->Interactable());
    EXPECT_NE(store->GetString("Inventory").find("white_skin"), std::string::npos);
    EXPECT_NE(store->GetString("Skins").find(R"("skin":"white_skin")"), std::string::npos);
    EXPECT_TRUE(store->Unflushed().empty());

    // 500 covers the price of 120 and the level is still 3, so ownership is the one thing left to
    // stop a second purchase.
    coins->SetValue(500);
    unlock.OnClick();
    EXPECT_EQ(coins->Value(), 500) << "an owned item is not bought again";
    EXPECT_EQ(ItemIds(), std::vector<std::string>{"white_skin"});

    // The tab equips an owned item; the frame follows.
    tabObject.GetComponent<platform::Button>()->onClick.Invoke();
    // Putting red on turns white off through the exclusion, and the tab must follow without being
    // pressed.
    skins[0]->SetActive(true);
    EXPECT_FALSE(tab.Active());
    tabObject.GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_TRUE(tab.Active());
}

TEST_F(StoreTest, HealthIsCheckedBeforeTheCoinsAreTaken) {
    platform::GameObject& o = scene.CreateObject("hp");
    auto& button = o.AddComponent<platform::Button>();
    auto& buy = o.AddComponent<HPPurchase>();
    buy.cost = 30;
    coins->SetValue(100);
    Profile().SetHP(8);
    // Health goes from 8 to 9 and the coins from 100 to 70. At 9 the button is disabled, and a
    // direct call must also leave the coins alone.
    buy.OnClick();
    EXPECT_EQ(Profile().HP(), 9);
    EXPECT_EQ(coins->Value(), 70);
    EXPECT_EQ(store->GetInt("Coins"), 70) << "both balances agree";
    EXPECT_EQ(store->GetInt("hp"), 9);
    EXPECT_FALSE(button.Interactable());
    buy.OnClick();
    EXPECT_EQ(coins->Value(), 70) << "at the ceiling nothing is taken";
    // Health is below the ceiling again, so the balance of 29, one short of the cost of 30, is the
    // only reason to refuse.
    Profile().SetHP(5);
    coins->SetValue(29);
    buy.OnClick();
    EXPECT_EQ(Profile().HP(), 5) << "too few coins";
}

TEST_F(StoreTest, ACatalogueReplacesTheListAndAnnouncesItself) {
    GameStore::InitializeStore();
    int loaded = 0;
    auto sub =
        GameBus::SubscribeTo(GameController::MSGStoreLoaded, [&](const BaseMessage&) { ++loaded; });
    CatalogResult result;
    result.Catalog.push_back({"hat", "Hat", "A hat", {{"CN", 40}}});
    // This item has no "CN" price, and its "XP" amount is not taken instead: its Price stays 0.
    result.Catalog.push_back({"odd", "Odd", "", {{"XP", 5}}});
    platform::LogCapture log;
    GameBus::Publish(nullptr, PlayfabHelper::MSGPlayfabStoreAquired, result);
    GameBus::Publish(nullptr, PlayfabHelper::MSGPlayfabStoreAquired, result);
    EXPECT_EQ(GameStore::Items().size(), 2u) << "replaced, not appended";
    EXPECT_EQ(GameStore::GetItem("hat").Price, 40u);
    EXPECT_EQ(GameStore::GetItem("odd").Price, 0u);
    EXPECT_EQ(GameStore::GetItem("none").ItemID, "");
    // An empty catalogue also replaces the list and is announced, which makes three announcements
    // for three messages.
    GameBus::Publish(nullptr, PlayfabHelper::MSGPlayfabStoreAquired, CatalogResult{});
    EXPECT_TRUE(GameStore::Items().empty());
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(log.CountContaining("STORE LOADED!"), 3u);
}

TEST_F(StoreTest, TheCoinsHintBlinksOnceAboveTheThreshold) {
    platform::GameObject& o = scene.CreateObject("plus");
    auto& plus = o.AddComponent<platform::UiImage>();
    auto& hint = o.AddComponent<PurchaseAvailable>();
    hint.coins = coins;
    auto& engine = platform::TweenEngine::Main();
    coins->SetValue(100);
    hint.Check();
    EXPECT_FALSE(engine.IsTweening(&plus)) << "100 is not above 100";
    // The engine is shared, so the blink is counted as a difference from the tweens already
    // running.
    const std::size_t before = engine.ActiveCount();
    // 39 balances above the threshold, each followed by a check. Starting a tween per check would
    // add 39 instead of one.
    for (int c = 101; c < 140; ++c) {
        coins->SetValue(c);
        hint.Check();
    }
    EXPECT_TRUE(hint.Blinking());
    EXPECT_EQ(engine.ActiveCount(), before + 1) << "one blink however often the balance moves";
    coins->SetValue(90);
    hint.Check();
    EXPECT_FALSE(engine.IsTweening(&plus));
    EXPECT_FALSE(hint.Blinking());
    coins->SetValue(200);
    hint.Check();
    EXPECT_TRUE(engine.IsTweening(&plus)) << "blinks again";
    // The tween points at an image of this scene, so it is taken out of the shared engine before
    // the test ends.
    engine.Cancel(&plus);
}

}  // namespace
}  // namespace game
