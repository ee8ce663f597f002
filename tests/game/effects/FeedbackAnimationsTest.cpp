// The small feedback components: the rainbow trail and its item, the sprite that jumps back
// up, what the blink collects, the calm blink of reduced flashing, and the draw order that
// follows the cat.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "data/GetPlayerDataStateLogic.h"
#include "effects/Blinkable.h"
#include "effects/CycleSelf.h"
#include "effects/Rainbow.h"
#include "effects/SortingFollower.h"
#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "store/PurchasableItem.h"

namespace game {
namespace {

using platform::GameObject;

// Runs the components in a real scene, one fixed step of 1/60 s per frame, so the outcome does not
// depend on the machine's speed. Clock, preferences, log and game flags are shared by the whole
// process; SetUp puts them in a known state and TearDown undoes what would leak into the next
// test.
class FeedbackAnimationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        platform::Time::Reset();
        // Install hands back the store it replaces. It is kept here so that TearDown can put it
        // back.
        previous = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        GetPlayerDataStateLogic::MSGPlayerDataLoaded = true;  // listeners set up at once
    }
    void TearDown() override {
        GameSettings::SetReducedFlashing(false);
        GetPlayerDataStateLogic::MSGPlayerDataLoaded = false;
        platform::Preferences::Install(std::move(previous));
        platform::Log::SetConsoleEnabled(true);
    }

    PurchasableItemPtr Item(const char* name) {
        auto item = std::make_shared<PurchasableItem>();
        item->prefName = name;
        item->prefType = "run";
        return item;
    }
    // A trail of three sprites following the given items.
    Rainbow& Trail(std::vector<PurchasableItemPtr> items) {
        GameObject& o = scene.CreateObject("Rainbow");
        // Held inactive until the sprites and the item list are in place, so nothing Rainbow does
        // on activation can see half of its setup.
        o.SetActive(false);
        for (const char* name : {"band", "tail", "glints"})
            scene.CreateObject(name, &o).AddComponent<platform::SpriteRenderer>();
        auto& r = o.AddComponent<Rainbow>();
        r.purchasableItems = std::move(items);
        o.SetActive(true);
        return r;
    }
    // Every trail sprite enabled (1), none (0), or a mix (-1).
    static int Shown(const Rainbow& r) {
        std::vector<platform::SpriteRenderer*> sprites;
        r.gameObject().GetComponentsInChildren(sprites, true);
        std::size_t on = 0;
        for (const auto* s : sprites)
            on += s->IsEnabled() ? 1u : 0u;
        return on == sprites.size() ? 1 : on == 0 ? 0 : -1;
    }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    platform::FixedStepClock clock{1.0 / 60.0};
    // Built from the scene and the clock, so it has to stay declared after both.
    platform::FrameDriver driver{scene, clock};
};

TEST_F(FeedbackAnimationsTest, TheTrailShowsAtARunsStartExactlyWhenItsItemIsOwnedAndOn) {
    struct Case {
        const char* name;
        // owned is the state before the trail's first frame, ownedAfterwards the state when the
        // run asks. The last case differs between the two: ownership has to be looked up at the
        // moment of asking, not remembered.
        bool owned, on, ownedAfterwards;
        int shown;
    };
    const std::vector<Case> cases{
        {"owned and on", true, true, true, 1},
        {"owned, off", true, false, true, 0},
        {"not owned", false, true, false, 0},
        {"on, but no longer owned", true, true, false, 0},
    };
    for (const Case& c : cases) {
        auto item = Item("rainbow_run");
        item->prePurchased = c.owned;
        Rainbow& r = Trail({item, Item("other")});
        EXPECT_EQ(r.TrailSize(), 3u) << c.name;
        // Switched on before the trail's first frame, the item must not show the trail by itself.
        // The next test switches it after that frame and expects the trail at once.
        item->SetActive(c.on);
        driver.RunFrame();
        EXPECT_EQ(Shown(r), 0) << c.name << ": hidden until the run asks";
        item->SetPurchased(c.ownedAfterwards);
        r.SetVisibleIfActive();
        EXPECT_EQ(Shown(r), c.shown) << c.name;
        // The frame after Destroy lets the old trail go before the next case builds its own.
        scene.Destroy(r.gameObject());
        driver.RunFrame();
    }
}

TEST_F(FeedbackAnimationsTest, TheTrailFollowsItsItemOnAndOff) {
    auto rainbow = Item("rainbow_run");
    auto steps = Item("footsteps_run");
    rainbow->prePurchased = true;
    steps->SetPurchased(true);  // followed by no one here, so never set up
    // The exclusion is entered on both items. The trail knows only the rainbow, so putting the
    // steps on can hide it only by way of the rainbow being switched off.
    rainbow->mutuallyExlusiveWith = {steps};
    steps->mutuallyExlusiveWith = {rainbow};
    Rainbow& r = Trail({rainbow});
    driver.RunFrame();
    rainbow->SetActive(true);
    EXPECT_EQ(Shown(r), 1) << "equipped in the store";
    steps->SetActive(true);
    EXPECT_EQ(Shown(r), 0) << "another running effect put on";
    r.SetVisible(true);
    EXPECT_EQ(Shown(r), 1) << "the store's preview shows it whatever the item";
}

TEST_F(FeedbackAnimationsTest, ATrailWithoutItemsStaysHiddenAndSaysSoOnce) {
    platform::LogCapture log;
    Rainbow& r = Trail({});
    driver.RunFrame();
    // Asks in both ways, forced and by item, before looking: with no items the sprites must end up
    // hidden. The message is counted after one more request, so logging it at each request would
    // give more than 1.
    r.SetVisible(true);
    r.SetVisibleIfActive();
    EXPECT_EQ(Shown(r), 0);
    r.SetVisibleIfActive();
    EXPECT_EQ(log.CountContaining("no purchasable items set for listener"), 1u);
    // Made after the count above, so whatever this second trail logs does not disturb it. Its list
    // has one entry, but a null one, which must not be followed.
    Rainbow& empty = Trail({nullptr});
    driver.RunFrame();
    empty.SetVisibleIfActive();
    EXPECT_EQ(Shown(empty), 0) << "an empty slot in the list is no item either";
}

TEST_F(FeedbackAnimationsTest, ASpriteBelowItsThresholdJumpsUpByHalfItsHeight) {
    struct Case {
        const char* name;
        float height, y, expected;  // start and end centre, threshold at 0
    };
    // The jump is half the height, 0.5 here: -0.1 becomes 0.4. From -1.2 a single frame reaches
    // only -0.7, still below the threshold, so the sprite climbs over several frames instead of
    // looping until it is above.
    const std::vector<Case> cases{
        {"above: stays", 1.0f, 0.2f, 0.2f},
        {"just below: up by half", 1.0f, -0.1f, 0.4f},
        {"far below: half a height each frame", 1.0f, -1.2f, -0.7f},
    };
    for (const Case& c : cases) {
        GameObject& o = scene.CreateObject("strip");
        o.transform().SetPosition({0.0f, c.y, 0.0f});
        auto& sr = o.AddComponent<platform::SpriteRenderer>();
        // Width and height differ on purpose: a jump by half the width would be 0.05 and miss the
        // expected values.
        sr.SetSize({0.1f, c.height});
        // The strip stands at x 0, short of the threshold's 5, so a comparison on x would lift
        // even the case that has to stay.
        o.AddComponent<CycleSelf>().thresholdPos = {5.0f, 0.0f, 0.0f};  // x and z do not count
        driver.RunFrame();
        EXPECT_NEAR(o.transform().Position().y, c.expected, 1e-5f) << c.name;
        scene.Destroy(o);
    }
    // Without a sprite there is no height to jump by, so the object has to keep its position
    // exactly.
    GameObject& bare = scene.CreateObject("no sprite");
    bare.transform().SetPosition({0.0f, -3.0f, 0.0f});
    bare.AddComponent<CycleSelf>();
    driver.RunFrame();
    EXPECT_EQ(bare.transform().Position().y, -3.0f);
}

// A cat with drawn parts that are not sprites (a running effect's particles): the blink
// takes the sprites alone, and a sprite gone mid-blink is skipped.
TEST_F(FeedbackAnimationsTest, TheBlinkTakesOnlySpritesAndOutlivesOnesThatGo) {
    // Game time stands still, yet the flashes below must run out: the blink has to count in
    // unscaled time.
    platform::Time::SetTimeScale(0.0f);
    GameObject& cat = scene.CreateObject("Cat");
    auto& body = scene.CreateObject("body", &cat).AddComponent<platform::SpriteRenderer>();
    auto& head = scene.CreateObject("head", &cat).AddComponent<platform::SpriteRenderer>();
    scene.CreateObject("flowers", &cat).AddComponent<platform::ParticleSystem>();
    // The blink sits beside the sprites, not above them, so it must search from the cat down
    // rather than among its own children.
    GameObject& health = scene.CreateObject("health", &cat);
    auto& blink = health.AddComponent<Blinkable>();
    blink.blinkCat = std::make_shared<platform::Material>();
    driver.RunFrame();
    EXPECT_EQ(blink.RendererCount(), 2u);
    blink.Blink();
    EXPECT_EQ(body.GetMaterial(), blink.blinkCat);
    // Destroyed while its flash is on, so the steps that follow meet a sprite they collected but
    // that no longer exists.
    scene.Destroy(head.gameObject());
    driver.RunFor(0.5);
    EXPECT_EQ(blink.RunningFlashes(), 0u);
    EXPECT_EQ(body.GetMaterial(), nullptr) << "the flashes ran out on the sprite that stayed";
    // No frame runs between the two calls, so Cancel itself must give the body its own material
    // back, here none.
    blink.Blink();
    blink.Cancel();
    EXPECT_EQ(body.GetMaterial(), nullptr);
}

TEST_F(FeedbackAnimationsTest, WithReducedFlashingABlinkIsOneCalmFlash) {
    platform::Time::SetTimeScale(0.0f);
    GameObject& cat = scene.CreateObject("Cat");
    auto& body = scene.CreateObject("body", &cat).AddComponent<platform::SpriteRenderer>();
    auto& blink = scene.CreateObject("health", &cat).AddComponent<Blinkable>();
    blink.blinkCat = std::make_shared<platform::Material>();
    driver.RunFrame();
    // What the body wears over a blink, sampled every frame.
    const auto watch = [&] {
        std::vector<const platform::Material*> worn;
        blink.Blink();
        for (int i = 0; i < 20; ++i) {
            worn.push_back(body.GetMaterial().get());
            driver.RunFrame();
        }
        int flashes = 0;
        for (std::size_t i = 0; i < worn.size(); ++i)
            flashes += worn[i] != nullptr && (i == 0 || worn[i - 1] == nullptr) ? 1 : 0;
        return std::pair{flashes, worn.front()};
    };
    EXPECT_EQ(watch(), std::pair(3, static_cast<const platform::Material*>(blink.blinkCat.get())));

    GameSettings::SetReducedFlashing(true);
    EXPECT_EQ(watch(), std::pair(1, static_cast<const platform::Material*>(blink.blinkCat.get())))
        << "no calm material: the same one, once";
    // Set between two blinks, so the choice of material has to be made at each Blink and not once
    // at the start.
    blink.calmBlinkCat = std::make_shared<platform::Material>();
    EXPECT_EQ(watch(),
              std::pair(1, static_cast<const platform::Material*>(blink.calmBlinkCat.get())));
}

TEST_F(FeedbackAnimationsTest, TheTrailsDrawOrderFollowsTheCatsWithinTheRange) {
    auto& shadow = scene.CreateObject("shadow").AddComponent<platform::SpriteRenderer>();
    GameObject& trail = scene.CreateObject("trail");
    trail.SetActive(false);
    auto& band = scene.CreateObject("band", &trail).AddComponent<platform::SpriteRenderer>();
    auto& sorting = trail.AddComponent<SortingFollower>();
    sorting.followed = &shadow;
    // Added to the followed order: 5 gives 7 and -9 gives -7. For one below the largest 32-bit
    // value the sum would overflow, so the result has to stop at the largest value.
    sorting.offset = 2;
    trail.SetActive(true);
    constexpr auto top = std::numeric_limits<std::int32_t>::max();
    for (const auto& [order, expected] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 7}, {-9, -7}, {top - 1, top}}) {
        shadow.SetSortingOrder(order);
        // The order is copied during a frame, so a change to the shadow reaches the band only
        // after one has run.
        driver.RunFrame();
        EXPECT_EQ(band.SortingOrder(), expected) << order;
    }
}

}  // namespace
}  // namespace game
