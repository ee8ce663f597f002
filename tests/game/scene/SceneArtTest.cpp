#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "scene/SpriteLookup.h"
#include "scene/content/CatAnimations.h"
#include "scene/content/GameContent.h"
#include "scene/main/HeadlessRun.h"

namespace game {
namespace {

// The shipped atlas on a renderer that draws nothing, the current library for the test's
// length.
class SceneArtTest : public ::testing::Test {
protected:
    // Relies on the order the members are declared in: textures needs the renderer and the loader,
    // and atlas needs textures.
    SceneArtTest() : textures(renderer, assets), atlas(textures, assets) {}
    void SetUp() override {
        ASSERT_TRUE(atlas.Load());
        platform::SpriteLibrary::SetCurrent(&atlas);
    }
    void TearDown() override { platform::SpriteLibrary::SetCurrent(nullptr); }

    const platform::AssetLoader& assets = platform::AssetLoader::Current();
    platform::NullRenderer renderer;
    platform::TextureLibrary textures;
    platform::SpriteLibrary atlas;
};

TEST_F(SceneArtTest, LookupsGoToTheCurrentLibraryOnly) {
    const platform::SpritePtr fromAtlas = FindSprite("Rooms/floor_kitchen_0");
    ASSERT_NE(fromAtlas, nullptr);
    EXPECT_EQ(fromAtlas, atlas.Get("Rooms/floor_kitchen_0")) << "one picture, not a copy";

    auto own = std::make_shared<platform::Sprite>();
    // Replaces the entry in this test's atlas alone; the next test loads its own.
    atlas.Add("Rooms/floor_kitchen_0", own);
    EXPECT_EQ(FindSprite("Rooms/floor_kitchen_0"), own) << "an addition replaces the entry";

    platform::LogCapture log;
    EXPECT_EQ(FindSprite("Rooms/no_such_floor"), nullptr);
    EXPECT_EQ(FindSprite(""), nullptr);

    // No current library: a stand-in per name, without a picture, the same one each time.
    platform::SpriteLibrary::SetCurrent(nullptr);
    // With a library current an unknown name gives null; without one the same kind of call gives
    // an object, so a null check can't tell whether art exists.
    const platform::SpritePtr wall = FindSprite("Rooms/wall_side");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->texture, platform::kNoTexture);
    EXPECT_EQ(FindSprite("Rooms/wall_side"), wall);
    EXPECT_NE(FindSprite("Rooms/floor_kitchen_0"), wall);
    EXPECT_NE(FindSprite("Rooms/floor_kitchen_0"), own);
    EXPECT_EQ(FindSprite(""), nullptr);
}

TEST_F(SceneArtTest, ALibraryThatGoesIsNoLongerCurrent) {
    {
        platform::SpriteLibrary other(textures, assets);
        platform::SpriteLibrary::SetCurrent(&other);
        ASSERT_EQ(platform::SpriteLibrary::Current(), &other);
    }
    // The atlas from SetUp is not put back: once the current library is destroyed there is none,
    // until SetCurrent is called again.
    EXPECT_EQ(platform::SpriteLibrary::Current(), nullptr);
    EXPECT_NE(FindSprite("Rooms/wall_side"), nullptr);  // a stand-in, not the gone library's

    // Another library going leaves the current one alone.
    platform::SpriteLibrary::SetCurrent(&atlas);
    { platform::SpriteLibrary passing(textures, assets); }
    EXPECT_EQ(platform::SpriteLibrary::Current(), &atlas);
}

TEST_F(SceneArtTest, EverySpriteTheContentNamesHasArt) {
    content::GameContent content;
    std::vector<std::string> errors;
    content.Load(scene::DefaultAssetFolder() / "Data", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();

    // Each entry is owner, colon, space, sprite name, so that a failure tells who asked for the
    // picture.
    std::vector<std::string> names;
    for (const auto& t : content.rooms.templates) {
        const auto& s = t.sprites;
        for (const std::string* n :
             {&s.room, &s.sideWall, &s.wall, &s.joint, &s.door, &s.patch, &s.carpet, &s.doorway})
            names.push_back(t.name + ": " + *n);
        if (!s.predoor.empty())  // the floor before the entrance may go undrawn
            names.push_back(t.name + ": " + s.predoor);
        if (t.enemyDoor)
            names.push_back(t.name + ": " + s.enemyDoor);
        for (const auto* list : {&t.floorTiles, &t.wallpapers, &t.carpetColors})
            for (const std::string& n : *list)
                names.push_back(t.name + ": " + n);
    }
    for (const auto& d : content.rooms.decorations)
        for (const std::string& n : d.sprites)
            names.push_back(d.name + ": " + n);
    const auto& cat = content.run.cat;
    for (const std::string* n :
         {&cat.bodySprite, &cat.headSprite, &cat.shadowSprite, &cat.eyesSprite})
        names.push_back("cat: " + *n);

    platform::LogCapture log;
    for (const std::string& entry : names) {
        // Cuts at the first colon and space: in "cat: x" find gives 3, and 3 + 2 is where the name
        // starts. An owner's name must not hold that pair itself.
        const std::string name = entry.substr(entry.find(": ") + 2);
        EXPECT_NE(FindSprite(name), nullptr) << entry;
    }

    // The cat's animation frames, as the scene builds them.
    ASSERT_NE(content.catAnimations, nullptr);
    std::vector<std::string> animationErrors;
    const auto sets = content::CatAnimations::FromDocument(
        *content.catAnimations, content::CatAnimations::SceneSprites(), animationErrors);
    // The message's front() is evaluated only when the check fails, and then the list has an
    // entry.
    EXPECT_TRUE(animationErrors.empty()) << animationErrors.front();
    for (const auto& set : {sets.body, sets.head}) {
        ASSERT_NE(set, nullptr);
        for (const auto& clip : set->Clips())
            for (const auto& frame : clip.frames)
                EXPECT_NE(frame, nullptr) << clip.name;
    }
}

}  // namespace
}  // namespace game
