// What makes the equipped items visible: the pictures of the active item on a UI image and
// on a sprite, and the palette colours of a room.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../data/DataFixture.h"
#include "core/GameBus.h"
#include "data/GetPlayerDataStateLogic.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
#include "store/GameStore.h"
#include "store/ReColor.h"
#include "store/SkinnedImage.h"
#include "store/SkinnedSprite.h"

namespace game {
namespace {

using platform::Color;
using platform::GameObject;
using platform::SpriteRenderer;

// Checks how equipped items and palettes reach the pictures, on small hand-made objects without
// the main scene. The first fixture shares three skins between the controller and the listeners,
// so switching an item on changes what the listeners show once the player data is reported loaded.
// The second builds a room of sprites, lets ReColor write colours into their property blocks and
// reads them back. In both, objects are configured while inactive and activated afterwards,
// because activation runs their creation step.
class SkinsTest : public test::DataFixture {
protected:
    SkinsTest() {
        platform::Log::SetConsoleEnabled(false);
        // A static flag, so a value left by an earlier test would make the data look loaded too
        // soon; the destructor clears it too.
        GetPlayerDataStateLogic::MSGPlayerDataLoaded = false;
        GameStore::Reset();
        MakeController();
        MakeManager();
        for (const char* name : {"red_skin", "black_skin", "white_skin"}) {
            auto item = std::make_shared<PurchasableItem>();
            item->prefName = name;
            item->prefType = "skin";
            item->icon = std::make_shared<platform::Sprite>();
            skins.push_back(item);
        }
        // Owned without a purchase, which makes it the skin shown by default once the data is
        // loaded.
        skins[0]->prePurchased = true;
        // Each skin excludes the other two, so at most one is meant to be on.
        for (const auto& a : skins)
            for (const auto& b : skins)
                if (a != b)
                    a->mutuallyExlusiveWith.push_back(b);
        controller->purchasableItems = skins;
    }
    ~SkinsTest() override {
        GetPlayerDataStateLogic::MSGPlayerDataLoaded = false;
        GameStore::Reset();
        platform::Log::SetConsoleEnabled(true);
    }
    // Settings first, then the creation step, as the scene builds its objects.
    template <class T, class Picture>
    T& Make(const char* name, bool withPicture) {
        GameObject& o = scene.CreateObject(name);
        // Keeps the creation step from running before the items are assigned.
        o.SetActive(false);
        // The picture goes on before the listener, so it is already there when the listener looks
        // for it.
        if (withPicture)
            o.AddComponent<Picture>();
        auto& c = o.AddComponent<T>();
        c.purchasableItems = skins;
        o.SetActive(true);
        return c;
    }
    void DataLoaded() {
        // Set before the message goes out, so a listener that reads the flag while handling it
        // sees the data as loaded.
        GetPlayerDataStateLogic::MSGPlayerDataLoaded = true;
        GameBus::Publish(nullptr, GameController::MSGPlayerDataLoaded);
    }

    std::vector<PurchasableItemPtr> skins;
};

TEST_F(SkinsTest, PicturesShowTheIconOfTheEquippedItem) {
    auto& image = Make<SkinnedImage, platform::UiImage>("image", true);
    auto& sprite = Make<SkinnedSprite, SpriteRenderer>("sprite", true);
    // Reads both pictures afresh at each call, so one check covers the image and the sprite.
    const auto shown = [&] {
        return std::pair{image.gameObject().GetComponent<platform::UiImage>()->sprite,
                         sprite.gameObject().GetComponent<SpriteRenderer>()->GetSprite()};
    };
    DataLoaded();
    EXPECT_EQ(shown(), std::pair(skins[0]->icon, skins[0]->icon)) << "the default skin";

    // The third skin was never bought, so switching it on must not replace the default.
    skins[2]->SetActive(true);
    EXPECT_EQ(shown(), std::pair(skins[0]->icon, skins[0]->icon)) << "not owned: unchanged";
    skins[1]->SetPurchased(true);
    skins[1]->SetActive(true);
    EXPECT_EQ(shown(), std::pair(skins[1]->icon, skins[1]->icon));
    skins[1]->SetActive(false);
    EXPECT_EQ(shown(), std::pair(skins[1]->icon, skins[1]->icon)) << "none on: the picture stays";
}

TEST_F(SkinsTest, APictureListenerWithoutItsPictureLogsAndChangesNothing) {
    platform::LogCapture log;
    auto& image = Make<SkinnedImage, platform::UiImage>("bare image", false);
    auto& sprite = Make<SkinnedSprite, SpriteRenderer>("bare sprite", false);
    DataLoaded();
    EXPECT_TRUE(log.Contains("no image found to set skin: bare image"));
    EXPECT_TRUE(log.Contains("no image found to set skin: bare sprite"));
    (void)image;
    (void)sprite;
}

// Holds a room whose objects are made by Room(); the sprite pointers belong to the scene.
class ReColorTest : public ::testing::Test {
protected:
    ReColorTest() { platform::Log::SetConsoleEnabled(false); }
    ~ReColorTest() override { platform::Log::SetConsoleEnabled(true); }
    // A room with three sprites (one tinted through its material) and a dog under it.
    GameObject& Room() {
        GameObject& room = scene.CreateObject("room");
        room.SetActive(false);
        for (int i = 0; i < 3; ++i) {
            GameObject& o = scene.CreateObject("sprite " + std::to_string(i), &room);
            sprites.push_back(&o.AddComponent<SpriteRenderer>());
        }
        // A grey tint set before ReColor starts, which later tints must multiply and not replace.
        sprites[2]->PropertyBlock().SetColor(platform::Material::kColor, {0.5f, 0.5f, 0.5f, 1});
        GameObject& dog = scene.CreateObject("dog", &room);
        // The tag sits on the dog while the renderer sits on its child, so leaving the dog out has
        // to cover everything below the tagged object.
        dog.SetTag("Enemy");
        GameObject& picture = scene.CreateObject("picture", &dog);
        // The local object hides the field of the same name, hence this->.
        this->dog = &picture.AddComponent<SpriteRenderer>();
        // Still inactive, so the caller can add ReColor and its palette before activation.
        return room;
    }
    platform::Scene scene;
    std::vector<SpriteRenderer*> sprites;
    SpriteRenderer* dog = nullptr;
};

TEST_F(ReColorTest, EverySpriteTakesAPairFromThePalette) {
    GameObject& room = Room();
    auto& recolor = room.AddComponent<ReColor>();
    // With a single colour in the palette, every random draw has a known result.
    const Color teal{0.2f, 0.8f, 0.7f, 1};
    recolor.palette = std::make_shared<ReColorPalette>(ReColorPalette{"one", {teal}});
    room.SetActive(true);
    EXPECT_EQ(recolor.RendererCount(), 3u) << "the dog keeps its coat";
    recolor.ReColorChildren();
    for (SpriteRenderer* sr : sprites) {
        EXPECT_EQ(sr->PropertyBlock().GetColor(ReColor::kNewColor), teal);
        EXPECT_EQ(sr->PropertyBlock().GetColor(ReColor::kNewColor2), teal);
    }
    EXPECT_EQ(sprites[0]->PropertyBlock().GetColor(platform::Material::kColor), teal);
    // Grey times teal: 0.5 * 0.2 = 0.1, 0.5 * 0.8 = 0.4 and 0.5 * 0.7 = 0.35.
    EXPECT_EQ(sprites[2]->PropertyBlock().GetColor(platform::Material::kColor),
              (Color{0.1f, 0.4f, 0.35f, 1}))
        << "over the material colour it had";
    EXPECT_TRUE(dog->PropertyBlock().Empty());

    // Again with another palette: the tint does not pile up.
    recolor.palette = std::make_shared<ReColorPalette>(ReColorPalette{"white", {Color::White()}});
    // White times the original grey is 0.5 again; starting from the last result would leave 0.1,
    // 0.4, 0.35. The teal arguments do not reach this tint, which still comes from the palette.
    recolor.ReColorChildren(teal, teal);
    EXPECT_EQ(sprites[2]->PropertyBlock().GetColor(platform::Material::kColor),
              (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ReColorTest, ColoursAreDrawnApartAndNeverFromTheGamesGenerator) {
    GameObject& room = Room();
    auto& recolor = room.AddComponent<ReColor>();
    recolor.palette =
        std::make_shared<ReColorPalette>(ReColorPalette{"two", {{1, 0, 0, 1}, {0, 0, 1, 1}}});
    room.SetActive(true);
    // Replaces the global generator with a seeded one for the rest of this scope.
    platform::Random::Override random{3};
    const platform::Random before = platform::Random::Global();
    bool mixed = false;
    for (int i = 0; i < 20; ++i) {
        recolor.ReColorChildren();
        const auto first = [&](std::size_t s) {
            return sprites[s]->PropertyBlock().GetColor(ReColor::kNewColor);
        };
        // One round with any difference is enough. With two equally likely colours, four separate
        // draws agree in one round out of eight, so twenty such rounds in a row are next to
        // impossible.
        mixed = mixed || first(0) != first(1) || first(1) != first(2) ||
                first(0) != sprites[0]->PropertyBlock().GetColor(ReColor::kNewColor2);
    }
    EXPECT_TRUE(mixed) << "each sprite and each property draws its own";
    // Both are copies, so drawing from them leaves the global generator alone; equal next numbers
    // mean that recolouring took nothing from it.
    platform::Random after = platform::Random::Global();
    platform::Random copy = before;
    EXPECT_EQ(after.NextUInt32(), copy.NextUInt32()) << "the run's stream is untouched";
}

TEST_F(ReColorTest, WithoutPaletteColoursTheRoomStaysAsItIs) {
    platform::LogCapture log;
    for (const bool empty : {false, true}) {
        // Room() appends to the list, so without this the second pass would check the first room's
        // sprites at index 0 and 2.
        sprites.clear();
        GameObject& room = Room();
        auto& recolor = room.AddComponent<ReColor>();
        // The first pass has no palette at all, the second one without colours.
        if (empty)
            recolor.palette = std::make_shared<ReColorPalette>();
        room.SetActive(true);
        recolor.ReColorChildren();
        recolor.ReColorChildren();
        for (SpriteRenderer* sr : sprites)
            EXPECT_EQ(sr->PropertyBlock().GetColor(ReColor::kNewColor), Color::White());
        EXPECT_EQ(sprites[0]->PropertyBlock().GetColor(platform::Material::kColor), Color::White());
        EXPECT_EQ(sprites[2]->PropertyBlock().GetColor(platform::Material::kColor),
                  (Color{0.5f, 0.5f, 0.5f, 1}));
    }
    // Two rooms recoloured twice make four calls, but each room reports only its first.
    EXPECT_EQ(log.CountContaining("no palette colours"), 2u) << "once per room";
}

}  // namespace
}  // namespace game
