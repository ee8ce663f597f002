// The feedback parts in the main scene: the rainbow trail and the footprints follow their
// running-effect items into a run, the trail keeps out of the cat's blink, and the
// reduced-flashing switch is read at start-up and stored from the settings window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../RunWorld.h"
#include "cat/BoomController.h"
#include "cat/CatController.h"
#include "cat/Footsteps.h"
#include "core/GameSettings.h"
#include "effects/Blinkable.h"
#include "effects/Rainbow.h"
#include "platform/anim/AnimationOverrideSet.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Toggle.h"
#include "store/PurchasableItem.h"
#include "ui/SettingsUI.h"

namespace game::testing {
namespace {

// Drives the built main scene through what the player has stored. Tests that need a profile write
// it to the preferences before Build, because the scene takes its items and settings from there as
// it starts; later changes go through the items or the settings window instead.
class FeedbackSceneTest : public RunWorld {
protected:
    void TearDown() override {
        // The switch is static and outlives the scene, so a test that turned it on would otherwise
        // hand it to the next test in the same process.
        GameSettings::SetReducedFlashing(false);
        RunWorld::TearDown();
    }
    // The stored profile owns the item and has it on in the running-effect slot.
    static void Equipped(const char* item) {
        // Both entries are needed: "Inventory" makes the item owned and "Skins" puts it in the
        // "run" slot. The name is pasted into the JSON unescaped, so it must hold no quotes or
        // backslashes.
        platform::Preferences::SetString(
            "Inventory", std::string(R"({"Items":[{"ItemID":")") + item + R"("}]})");
        platform::Preferences::SetString(
            "Skins", std::string(R"({"skin":"red_skin","eyes":"eyes_0","run":")") + item + "\"}");
    }
    // Looks an item up by its prefName and gives null when none matches. The tests call SetActive
    // on the result directly, so the id must be one the content has.
    PurchasableItem* Item(std::string_view id) {
        for (const auto& item : main.progress.items) {
            if (item->prefName == id)
                return item.get();
        }
        return nullptr;
    }
    // 1 every trail sprite drawn, 0 none, -1 a mix.
    int TrailShown() const {
        // A trail without sprites gives -2, so it cannot pass for a hidden one. With three
        // sprites, 3 enabled give 1, 0 give 0, and 1 or 2 give -1, which fails either expectation.
        std::vector<platform::SpriteRenderer*> sprites;
        main.rainbow->gameObject().GetComponentsInChildren(sprites, true);
        std::size_t on = 0;
        for (const auto* s : sprites)
            on += s->IsEnabled() ? 1u : 0u;
        return sprites.empty() ? -2 : on == sprites.size() ? 1 : on == 0 ? 0 : -1;
    }
    Footsteps* Steps() const { return main.cat->body->gameObject().GetComponent<Footsteps>(); }
};

TEST_F(FeedbackSceneTest, TheEquippedRainbowRunsBehindTheCatAndGoesWithItsItem) {
    Equipped("rainbow_run");
    Build();
    ASSERT_NE(main.rainbow, nullptr);
    Frames(1);
    EXPECT_EQ(TrailShown(), 0) << "hidden in the menu until a run starts";
    StartRunning();
    EXPECT_EQ(TrailShown(), 1);
    EXPECT_FALSE(Steps()->active) << "one running effect at a time";

    main.cat->OnChangeDirectionRight();
    Seconds(0.5);
    // The trail is compared with the transform that turns the body, not with the cat's root, so
    // both its place and its rotation have to keep up with the turn after half a second.
    const auto* turning = main.cat->bodyRotatioTransform.Get();
    EXPECT_NEAR(main.rainbow->transform().Position().x, turning->transform().Position().x, 1e-5f)
        << "it follows the cat";
    EXPECT_FLOAT_EQ(main.rainbow->transform().Rotation(), turning->transform().Rotation());

    // The blink reaches the cat's own sprites, not the trail.
    std::vector<platform::SpriteRenderer*> catSprites;
    main.cat->gameObject().GetComponentsInChildren(catSprites, true);
    const auto* blink = main.cat->gameObject().GetComponentInChildren<Blinkable>(true);
    ASSERT_NE(blink, nullptr);
    // Only the counts are compared: had the blink also picked up trail sprites from outside the
    // cat's hierarchy, it would hold more renderers than were collected under the cat.
    EXPECT_EQ(blink->RendererCount(), catSprites.size());
    EXPECT_NE(blink->calmBlinkCat, nullptr);

    // Nothing switches the rainbow off by name. Activating another item of the running-effect slot
    // has to be enough to hide the trail in the middle of a run.
    Item("noruneffect")->SetActive(true);
    EXPECT_EQ(TrailShown(), 0) << "switched off in the slot";
}

TEST_F(FeedbackSceneTest, RunEffectsNotEquippedStayAway) {
    // No profile is written here, so the run starts with neither effect equipped, and both have to
    // stay off even after the start that would show them.
    Build();
    StartRunning();
    EXPECT_EQ(TrailShown(), 0);
    EXPECT_FALSE(Steps()->active);
}

TEST_F(FeedbackSceneTest, TheEquippedFootprintsFollowTheirItem) {
    Equipped("footsteps_run");
    Build();
    StartRunning();
    EXPECT_TRUE(Steps()->active);
    EXPECT_EQ(TrailShown(), 0);
}

// A bought explosion once changed nothing: the explosion never heard its items.
TEST_F(FeedbackSceneTest, TheEquippedExplosionIsDrawnInItsOwnPictures) {
    // Equipped fills only the "run" slot, so this profile is written by hand: the explosion is
    // owned, sits in the "boom" slot, and the running-effect slot is set to "noruneffect".
    platform::Preferences::SetString("Inventory", R"({"Items":[{"ItemID":"confetti_boom"}]})");
    platform::Preferences::SetString(
        "Skins",
        R"({"skin":"red_skin","eyes":"eyes_0","run":"noruneffect","boom":"confetti_boom"})");
    Build();
    auto* boom = main.cat->gameObject().GetComponentInChildren<BoomController>(true);
    ASSERT_NE(boom, nullptr);
    auto* animator = boom->gameObject().GetComponent<platform::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->OverrideSet(), nullptr) << "the confetti look is on";
    // The look replaces pictures by clip name: the override set is asked for "boom" and answers
    // with the clip to draw. The fatal checks down to the first frame keep a missing link from
    // being dereferenced.
    const auto* clip = animator->OverrideSet()->Find("boom");
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->frames.empty());
    ASSERT_NE(clip->frames.front(), nullptr);
    EXPECT_EQ(clip->frames.front()->name, "Effects/boom_confetti_0");

    // Going back to the classic look must take the override set off the animator altogether; a set
    // left in place would keep the confetti frames.
    Item("impact_boom")->SetActive(true);
    EXPECT_EQ(animator->OverrideSet(), nullptr) << "the classic explosion is the clip itself";
}

TEST_F(FeedbackSceneTest, ReducedFlashingIsReadAtStartUpAndStoredFromTheSettings) {
    // Stored before Build, since the value is read while the scene starts.
    platform::Preferences::SetInt("reducedFlashing", 1);
    Build();
    EXPECT_TRUE(GameSettings::ReducedFlashing());
    platform::GameObject* settings = world->FindByName("SettingsContent");
    platform::GameObject* switchObject = world->FindByName("ReducedFlashingToggle");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(switchObject, nullptr);
    // The window is opened before its switch is read, so the expectation covers what the player
    // would see there.
    settings->GetComponent<SettingsUI>()->ShowHideMenu();
    auto* toggle = switchObject->GetComponent<platform::Toggle>();
    EXPECT_TRUE(toggle->IsOn()) << "the switch shows what is stored";
    toggle->SetIsOn(false);
    EXPECT_FALSE(GameSettings::ReducedFlashing());
    // The fallback of -1 tells a stored 0 from a missing key, so the test fails if switching off
    // changes the setting in memory but writes nothing.
    EXPECT_EQ(platform::Preferences::GetInt("reducedFlashing", -1), 0);
}

}  // namespace
}  // namespace game::testing
