// The store's preview cat in the main scene: it zigzags on its own while the profile window
// is shown, wears the equipped skin, leans into its turns and shows one effect at a time.

#include <gtest/gtest.h>

#include <cmath>

#include "../RunWorld.h"
#include "cat/Footsteps.h"
#include "effects/Rainbow.h"
#include "platform/ui/Button.h"
#include "store/PreviewCat.h"
#include "store/PreviewCatRotator.h"
#include "store/PreviewMirror.h"

namespace game {
namespace {

// Checks the lean arithmetic by itself, then the preview cat in a fully built scene. Open() builds
// the world, opens the profile window through its button and fills the pointers the tests use, so
// it comes first in each scene test. From there frames are stepped or store tiles clicked, and the
// result is read both from the preview's objects and from the images the mirror shows in the
// window. The world's time scale is zero in the menu, so the preview has to move without it.
TEST(PreviewCatRotatorTest, TheBodyLeansAboutElevenDegreesIntoATurnAndBackUpright) {
    EXPECT_NEAR(PreviewCatRotator::LeanFor(1), -11.31f, 0.01f);
    EXPECT_NEAR(PreviewCatRotator::LeanFor(-1), 11.31f, 0.01f);
    EXPECT_FLOAT_EQ(PreviewCatRotator::LeanFor(0), 0.0f);
    // The last argument is the share of the way to go: half of the way from -11 to 0 is -5.5.
    EXPECT_FLOAT_EQ(PreviewCatRotator::TurnToward(-11.0f, 0.0f, 0.5f), -5.5f);
    // A share of 3 counts as 1; unclamped it would overshoot to 22.
    EXPECT_FLOAT_EQ(PreviewCatRotator::TurnToward(-11.0f, 0.0f, 3.0f), 0.0f) << "clamped";
    // From 350 to 10 the short way is +20, so half of it gives 360. The result is not wrapped to
    // 0, and plain interpolation would give 180.
    EXPECT_FLOAT_EQ(PreviewCatRotator::TurnToward(350.0f, 10.0f, 0.5f), 360.0f) << "short way";
}

class PreviewCatTest : public testing::RunWorld {
protected:
    // Returns nothing because gtest's ASSERT macros need a void function; the results go into the
    // fields below.
    void Open() {
        Build();
        Frames(1);
        CloseOverlays();
        window = world->FindByName("ProfileWindow");
        ASSERT_NE(window, nullptr);
        // Opened as the player opens it, so its first tab is the one shown.
        auto* open = world->FindByName("ProfileButton")->GetComponent<platform::Button>();
        ASSERT_NE(open, nullptr);
        open->OnPointerDown({});
        open->OnPointerUp({});
        open->OnPointerClick({});
        Frames(2);
        auto* catObject = world->FindByName("previewCat");
        ASSERT_NE(catObject, nullptr);
        preview = catObject->GetComponent<PreviewCat>();
        cat = catObject->GetComponent<CatController>();
        mirror = world->FindByName("Preview")->GetComponent<PreviewMirror>();
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(mirror, nullptr);
    }
    // Null when no item has that id.
    PurchasableItemPtr Item(std::string_view id) const {
        for (const auto& item : main.progress.items)
            if (item->prefName == id)
                return item;
        return nullptr;
    }
    // Not owned: they point into the world and are filled by Open().
    platform::GameObject* window = nullptr;
    PreviewCat* preview = nullptr;
    CatController* cat = nullptr;
    PreviewMirror* mirror = nullptr;
};

TEST_F(PreviewCatTest, ItZigzagsOnRealTimeWhileTheWorldIsFrozen) {
    Open();
    ASSERT_EQ(platform::Time::TimeScale(), 0.0f) << "the menu freezes the world";
    // The lane is centred on the cat's parent, so offsets are measured from there and not from the
    // world's origin.
    const float middle = cat->transform().Parent()->Position().x;
    EXPECT_NEAR(cat->transform().Position().x, middle, 0.02f) << "starts in the middle";
    int turns = 0;
    CatDirection last = cat->catDirection;
    float leanSeen = 0.0f;
    // The body is picked by its place among the children, so a change in their order breaks this
    // lookup.
    auto* body = world->FindByName("previewCat")->transform().Children()[1];
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        // Adds 1 on each frame where the direction differs from the frame before.
        turns += cat->catDirection != last;
        last = cat->catDirection;
        leanSeen = std::max(leanSeen, std::abs(body->LocalRotation()));
        ASSERT_LE(std::abs(cat->transform().Position().x - middle), 0.15f) << "in its lane";
    }
    // 150 frames at 60 a second are 2.5 seconds, so a turn every half second gives five, or four
    // when the last falls just past the end.
    EXPECT_GE(turns, 4) << "a turn every half second";
    EXPECT_LE(turns, 5);
    EXPECT_GT(leanSeen, 5.0f) << "it leans into the turns";
    EXPECT_GE(mirror->Shown(), 3u) << "shadow, body and head in the window";

    // Hidden and shown again, it zigzags again.
    window->SetActive(false);
    Frames(2);
    window->SetActive(true);
    const CatDirection before = cat->catDirection;
    // 40 frames are about 0.67 seconds: long enough for one turn and too short for a second, which
    // would bring back the old direction.
    Frames(40);
    EXPECT_NE(cat->catDirection, before);
}

TEST_F(PreviewCatTest, ATilePressShowsItsEffectAndTheNextClearsIt) {
    Open();
    auto* steps = world->FindByName("previewCat")->GetComponentInChildren<Footsteps>(true);
    ASSERT_NE(steps, nullptr);
    bool rainbowShown = false;
    // Records only what the preview asks for; the trail's sprites are checked in the next test.
    preview->rainbow = [&](bool shown) { rainbowShown = shown; };

    // Invokes the click handler directly, without the pointer events that Open() sends to the
    // profile button.
    const auto press = [&](const char* item) {
        auto* tile = world->FindByName(std::string("Tile ") + item);
        ASSERT_NE(tile, nullptr) << item;
        tile->GetComponent<platform::Button>()->onClick.Invoke();
    };
    press("footsteps_run");
    EXPECT_TRUE(steps->Preview());
    // Taken before another frame runs, so the prints left during the next 60 frames come on top of
    // it.
    const std::size_t alone = mirror->Shown();

    Frames(60);

    EXPECT_GT(mirror->Shown(), alone) << "its prints show in the window";
    // They trail behind it and go back to the pool: ten seconds leave no pile.
    Frames(600);
    const auto& left = world->FindByName("PreviewWorld")->transform().Children();
    // Prints that were never taken back would go past this limit over the 600 frames.
    EXPECT_LT(left.size(), 12u);
    EXPECT_GT(left.size(), 1u);
    press("rainbow_run");
    EXPECT_FALSE(steps->Preview()) << "one effect at a time";
    EXPECT_TRUE(rainbowShown);
    press("impact_boom");
    EXPECT_FALSE(rainbowShown);
    EXPECT_FALSE(steps->Preview());
}

TEST_F(PreviewCatTest, TheRainbowTileShowsThePreviewsOwnTrailLeaningWithIt) {
    Open();
    platform::GameObject* previewWorld = world->FindByName("PreviewWorld");
    ASSERT_NE(previewWorld, nullptr);
    auto* trail = previewWorld->GetComponentInChildren<Rainbow>(true);
    ASSERT_NE(trail, nullptr) << "the preview has a trail of its own";
    ASSERT_NE(main.rainbow, nullptr);
    ASSERT_NE(trail, main.rainbow);
    // Counts enabled renderers, since the trail object exists even while nothing of it is shown.
    const auto shownTrail = [](const Rainbow& r) {
        std::vector<platform::SpriteRenderer*> sprites;
        r.gameObject().GetComponentsInChildren(sprites, true);
        int on = 0;
        for (const auto* sr : sprites)
            on += sr->IsEnabled();
        return on;
    };
    Frames(1);
    EXPECT_EQ(shownTrail(*trail), 0) << "hidden until its tile is pressed";
    const std::size_t alone = mirror->Shown();

    world->FindByName("Tile rainbow_run")->GetComponent<platform::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(static_cast<std::size_t>(shownTrail(*trail)), trail->TrailSize());
    EXPECT_GT(trail->TrailSize(), 0u);
    // Exact, not just larger: the window gains one image for each sprite of the trail.
    EXPECT_EQ(mirror->Shown(), alone + trail->TrailSize()) << "the trail shows in the window";
    EXPECT_EQ(shownTrail(*main.rainbow), 0) << "the run cat's trail stays as it was";

    // Leaning into its turns, the cat's pictures in the window turn with it.
    float leanShown = 0.0f;
    // 90 frames are 1.5 seconds, enough for several of the half-second turns.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        for (const auto& handle : mirror->images) {
            const platform::UiImage* image = handle.Get();
            // Disabled images are skipped, so a rotation left on one that is not shown does not
            // count.
            if (image != nullptr && image->IsEnabled())
                leanShown = std::max(leanShown, std::abs(image->rotation));
        }
    }
    EXPECT_GT(leanShown, 5.0f);
    EXPECT_LT(leanShown, 20.0f) << "a lean, not a spin";

    world->FindByName("Tile impact_boom")->GetComponent<platform::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(shownTrail(*trail), 0);
    EXPECT_EQ(mirror->Shown(), alone);
}

TEST_F(PreviewCatTest, ItWearsTheEquippedSkin) {
    Open();
    auto* body = world->FindByName("previewCat")
                     ->transform()
                     .Children()[1]
                     ->gameObject()
                     .GetComponentInChildren<platform::SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    const auto* before = body->GetSprite().get();
    const PurchasableItemPtr black = Item("black_skin");
    // Bought before it is switched on, because switching on an item that is not owned changes no
    // picture.
    black->SetPurchased(true);
    black->SetActive(true);
    Frames(2);
    ASSERT_NE(body->GetSprite(), nullptr);
    EXPECT_NE(body->GetSprite().get(), before);
    EXPECT_NE(body->GetSprite()->name.find("black"), std::string::npos) << body->GetSprite()->name;
}

}  // namespace
}  // namespace game
