/*
 * Checks how a sprite manifest becomes shared sprites, and when their pictures are decoded. A
 * manifest is loaded first, then sprites are asked for by name. Outside a batch the picture is
 * loaded on the spot; a batch hands out sprites without textures and fills them in when it ends or
 * when they are first drawn. The last test moves frame time on to see which textures are given
 * back and decoded again. A null renderer stands in for the screen, and captured logs show which
 * failures were reported and how often.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../TempFolder.h"
#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/time/Time.h"
#include "platform/ui/UiImageGeometry.h"

namespace platform {
namespace {

// Runs on the real asset folder, so a manifest entry whose picture is missing or has another size
// fails here.
TEST(SpriteLibrary, EveryEntryOfTheShippedManifestResolves) {
    const AssetLoader& assets = AssetLoader::Current();
    NullRenderer renderer;
    TextureLibrary textures(renderer, assets);
    SpriteLibrary sprites(textures, assets);
    LogCapture log;
    ASSERT_TRUE(sprites.Load());
    ASSERT_GT(sprites.Count(), 0u);
    for (std::string_view name : sprites.Names()) {
        const SpritePtr s = sprites.Get(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
        // The sprite's size must equal that of its whole texture, so a shipped picture holds one
        // sprite and no spare border.
        const TextureSize size = renderer.QueryTexture(s->texture);
        EXPECT_EQ(size.width, s->rect.width) << name;
        EXPECT_EQ(size.height, s->rect.height) << name;
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();

    // What the UI relies on: a nine-slice frame and a pivot off the centre.
    const SpritePtr panel = sprites.Get("UI/panel");
    ASSERT_NE(panel, nullptr);
    // These numbers mirror the shipped manifest and have to change together with it.
    EXPECT_EQ(panel->border, (SpriteBorder{36, 40, 36, 34}));
    EXPECT_EQ(sprites.Get("UI/panel"), panel) << "made once, then shared";
    EXPECT_FALSE(sprites.Get("UI/icon_coin")->border.Any());
}

// A library over a temporary folder. A test writes its manifest and pictures there, then calls
// Load itself.
class SpriteLibraryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "Sprites");
        // At 8 x 4, this picture fits the good entries below and is too small for the ones that
        // claim a width of 16.
        Image picture(8, 4);
        ASSERT_TRUE(ImageCodec::SavePng(picture, folder / "Sprites" / "box.png"));
    }
    // Only writes the file that Load reads by default; the library keeps its old entries until
    // Load is called.
    void Manifest(std::string_view json) {
        test::TempFolder::WriteFile(folder / "Sprites" / "atlas.json", json);
    }

    // The order of these members matters: the loader is given the folder's path, and the two
    // libraries are built on the members above them. They are destroyed in reverse, so the folder
    // outlives its users.
    test::TempFolder folder;
    AssetLoader assets{folder.Path()};
    NullRenderer renderer;
    TextureLibrary textures{renderer, assets};
    SpriteLibrary sprites{textures, assets};
    LogCapture log;
};

TEST_F(SpriteLibraryFixture, BadEntriesAreLoggedAndLeftOut) {
    // The entries fail at two different times. Wrong values, such as a pivot of one number or side
    // borders of 5 + 5 in a width of 8, show in the manifest itself. A picture that is too small
    // or missing shows only when the sprite is asked for.
    Manifest(R"({"sprites": {
        "G/ok": {"file": "box.png", "width": 8, "height": 4, "pivot": [0.25, 0], "pixelsPerUnit": 32,
                 "border": [1, 2, 3, 1]},
        "G/nofile": {"width": 8, "height": 4},
        "G/zero": {"file": "box.png", "width": 0, "height": 4},
        "G/pivot": {"file": "box.png", "width": 8, "height": 4, "pivot": [0.5]},
        "G/scale": {"file": "box.png", "width": 8, "height": 4, "pixelsPerUnit": -1},
        "G/wide": {"file": "box.png", "width": 8, "height": 4, "border": [5, 0, 5, 0]},
        "G/border": {"file": "box.png", "width": 8, "height": 4, "border": [1, 1, 1]},
        "G/big": {"file": "box.png", "width": 16, "height": 4},
        "G/missing": {"file": "gone.png", "width": 8, "height": 4}
    }})");
    // Bad entries do not fail the load; the good ones remain usable.
    ASSERT_TRUE(sprites.Load());
    // The names come back sorted. G/big and G/missing are still listed because their pictures have
    // not been opened yet.
    EXPECT_EQ(sprites.Names(), (std::vector<std::string_view>{"G/big", "G/missing", "G/ok"}));
    for (const char* name : {"nofile", "zero", "pivot", "scale", "wide", "border"})
        EXPECT_TRUE(log.Contains(std::string("\"G/") + name + "\"")) << name;

    const SpritePtr ok = sprites.Get("G/ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->pivot, (Vec2{0.25f, 0}));
    EXPECT_FLOAT_EQ(ok->pixelsPerUnit, 32.0f);
    EXPECT_EQ(ok->border, (SpriteBorder{1, 2, 3, 1}));

    // Listed but unusable: null, logged once however often it is asked for.
    log.Clear();
    EXPECT_EQ(sprites.Get("G/big"), nullptr);
    EXPECT_EQ(sprites.Get("G/missing"), nullptr);
    EXPECT_EQ(sprites.Get("G/missing"), nullptr);
    EXPECT_EQ(sprites.Get("G/unlisted"), nullptr);
    EXPECT_EQ(sprites.Get("G/unlisted"), nullptr);
    // Two requests, one message: a name that failed once is not reported again.
    EXPECT_EQ(log.CountContaining("G/unlisted"), 1u);
    EXPECT_EQ(log.CountContaining("gone.png"), 1u);
    EXPECT_EQ(log.CountContaining("box.png"), 1u);  // the region outside the picture
}

TEST_F(SpriteLibraryFixture, SpritesMadeInCodeShareTheStore) {
    Manifest(R"({"sprites": {"G/ok": {"file": "box.png", "width": 8, "height": 4}}})");
    ASSERT_TRUE(sprites.Load());
    auto made = std::make_shared<Sprite>();
    // Four additions: a new name, one that the manifest already has, an empty name and a null
    // sprite. The empty name is not stored. The null sprite is listed, yet Get returns null for it
    // without an error.
    sprites.Add("G/made", made);
    sprites.Add("G/ok", made);
    sprites.Add("", made);
    sprites.Add("G/none", nullptr);
    EXPECT_EQ(sprites.Names(), (std::vector<std::string_view>{"G/made", "G/none", "G/ok"}));
    EXPECT_EQ(sprites.Get("G/made"), made);
    EXPECT_EQ(sprites.Get("G/ok"), made) << "an addition replaces the manifest's entry";
    log.Clear();
    EXPECT_EQ(sprites.Get("G/none"), nullptr);
    EXPECT_EQ(sprites.Get(""), nullptr);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << "asked-for blanks are not faults";

    // A new manifest is a fresh start: additions go with the old entries.
    ASSERT_TRUE(sprites.Load());
    EXPECT_EQ(sprites.Names(), (std::vector<std::string_view>{"G/ok"}));
    // The replaced name is back to the manifest's own sprite, not the one added in code.
    EXPECT_NE(sprites.Get("G/ok"), made);
}

TEST_F(SpriteLibraryFixture, AManifestThatIsNotOneLeavesTheLibraryEmpty) {
    // Broken JSON, a list at the top, and a list where the entries should be an object: each one
    // must be refused.
    for (const char* json : {"{not json", "[1, 2]", R"({"sprites": []})"}) {
        Manifest(json);
        EXPECT_FALSE(sprites.Load()) << json;
        EXPECT_EQ(sprites.Count(), 0u) << json;
    }
    // A path can be given in place of the default one; a file that is not there fails like a bad
    // manifest.
    EXPECT_FALSE(sprites.Load("Sprites/none.json"));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Start-up decodes the scene's pictures together: the sprites handed out during the batch
// get the same textures Get would give, and what cannot load ends as Get's failures do.
TEST_F(SpriteLibraryFixture, ABatchGivesSpritesAtOnceAndTheirTexturesWhenItEnds) {
    // The pictures differ in their red value and have a file each, so each sprite needs a texture
    // of its own.
    for (int i = 0; i < 12; ++i) {
        Image picture(8, 4, {static_cast<std::uint8_t>(i * 20), 0, 0, 255});
        ASSERT_TRUE(
            ImageCodec::SavePng(picture, folder / "Sprites" / ("p" + std::to_string(i) + ".png")));
    }
    // This file exists but cannot be decoded, a different failure from a missing file or a wrong
    // size.
    test::TempFolder::WriteFile(folder / "Sprites" / "broken.png", "not a picture");
    std::string json = R"({"sprites": {)";
    // Each entry ends with a comma, so the text is valid JSON only once the fixed entries are
    // added after the loop.
    for (int i = 0; i < 12; ++i)
        json +=
            "\"G/p" + std::to_string(i) + "\": {\"file\": \"p" + std::to_string(i) +
            ".png\", \"width\": 8, \"height\": 4, \"pivot\": [0.25, 0], \"border\": [1, 1, 1, 1]},";
    json += R"("G/big": {"file": "box.png", "width": 16, "height": 4},
               "G/missing": {"file": "gone.png", "width": 8, "height": 4},
               "G/broken": {"file": "broken.png", "width": 8, "height": 4},
               "G/late": {"file": "box.png", "width": 8, "height": 4}}})";
    Manifest(json);
    ASSERT_TRUE(sprites.Load());

    sprites.BeginBatch();
    std::vector<SpritePtr> handed;
    for (int i = 0; i < 12; ++i) {
        handed.push_back(sprites.Get("G/p" + std::to_string(i)));
        ASSERT_NE(handed.back(), nullptr);
        // Size, pivot and border come from the manifest, so they are right before any picture has
        // been decoded.
        EXPECT_EQ(handed.back()->texture, kNoTexture) << "no texture before the batch ends";
        EXPECT_EQ(handed.back()->rect.width, 8);
        EXPECT_EQ(handed.back()->rect.height, 4);
        EXPECT_EQ(handed.back()->pivot, (Vec2{0.25f, 0.0f}));
        EXPECT_EQ(handed.back()->border, (SpriteBorder{1, 1, 1, 1}));
    }
    EXPECT_EQ(sprites.Get("G/p3"), handed[3]) << "asked twice, made once";
    const SpritePtr big = sprites.Get("G/big");
    const SpritePtr missing = sprites.Get("G/missing");
    const SpritePtr broken = sprites.Get("G/broken");
    // Even the three bad sprites are handed out quietly, because their faults lie in the pictures
    // and those are not reported before the batch ends.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    sprites.EndBatch();

    for (int i = 0; i < 12; ++i) {
        const std::string path = "Sprites/p" + std::to_string(i) + ".png";
        // The sprites handed out earlier are filled in place, so a holder need not ask for them
        // again.
        EXPECT_NE(handed[static_cast<std::size_t>(i)]->texture, kNoTexture) << path;
        EXPECT_EQ(handed[static_cast<std::size_t>(i)]->texture, textures.Get(path)) << path;
    }
    // The 12 numbered files plus box.png, gone.png and broken.png make 15. G/late adds no file,
    // since it uses box.png too.
    EXPECT_EQ(textures.Count(), 15u) << "each picture loaded once (the failures as nothing)";
    for (const char* name : {"G/big", "G/missing", "G/broken"}) {
        EXPECT_EQ(sprites.Get(name), nullptr) << name;
    }
    // Get gives null for these names from now on, but the pointers handed out during the batch
    // stay valid and simply have no texture.
    EXPECT_EQ(big->texture, kNoTexture);
    EXPECT_EQ(missing->texture, kNoTexture);
    EXPECT_EQ(broken->texture, kNoTexture);
    EXPECT_TRUE(log.Contains("gone.png"));
    EXPECT_TRUE(log.Contains("broken.png"));
    EXPECT_TRUE(log.Contains("box.png")) << "the picture is smaller than its entry says";

    // Outside a batch Get makes sprites at once again.
    const SpritePtr late = sprites.Get("G/late");
    ASSERT_NE(late, nullptr);
    EXPECT_NE(late->texture, kNoTexture);
}

// The window's start leaves each picture for its first draw: nothing is decoded when the
// batch ends, a sprite the scene or the UI draws gets its texture then (the one Get would
// give), one never in view is never decoded, and what cannot load fails as Get's failures.
TEST_F(SpriteLibraryFixture, PicturesLeftForTheirFirstDrawLoadWhenDrawnAndOnlyThen) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ImageCodec::SavePng(Image(8, 4, {static_cast<std::uint8_t>(i * 50), 0, 0, 255}),
                                        folder / "Sprites" / ("p" + std::to_string(i) + ".png")));
    }
    test::TempFolder::WriteFile(folder / "Sprites" / "broken.png", "not a picture");
    Manifest(R"({"sprites": {
        "G/p0": {"file": "p0.png", "width": 8, "height": 4},
        "G/p1": {"file": "p1.png", "width": 8, "height": 4},
        "G/p2": {"file": "p2.png", "width": 8, "height": 4},
        "G/big": {"file": "box.png", "width": 16, "height": 4},
        "G/missing": {"file": "gone.png", "width": 8, "height": 4},
        "G/broken": {"file": "broken.png", "width": 8, "height": 4}}})");
    ASSERT_TRUE(sprites.Load());
    // Drawable takes a sprite and no library, so this library is made the current one for the
    // length of the test.
    SpriteLibrary::ScopedCurrent current(sprites);
    // Hides the fixture's capture, so the error counts below start after the manifest was loaded.
    LogCapture log;

    sprites.BeginBatch();
    std::map<std::string, SpritePtr> handed;
    for (const char* name : {"G/p0", "G/p1", "G/p2", "G/big", "G/missing", "G/broken"})
        handed[name] = sprites.Get(name);
    // Leaves the sprites marked as deferred instead of loading their pictures now.
    sprites.EndBatch(SpriteLibrary::BatchEnd::AtFirstDraw);
    EXPECT_EQ(textures.Count(), 0u) << "nothing decoded when the batch ends";
    EXPECT_EQ(sprites.DeferredCount(), 6u);
    for (const auto& [name, sprite] : handed) {
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE(sprite->deferred) << name;
        EXPECT_EQ(sprite->texture, kNoTexture) << name;
        EXPECT_EQ(sprites.Get(name), sprite) << name << ": asked again, the same sprite";
    }

    // The scene draws p0 in view and p1 far outside it.
    Scene scene;
    auto& camera = scene.CreateObject("camera").AddComponent<Camera>();
    camera.SetOrthographicSize(4.8f);
    camera.SetPixelSize(540, 960);
    scene.CreateObject("seen").AddComponent<SpriteRenderer>().SetSprite(handed["G/p0"]);
    GameObject& far = scene.CreateObject("far");
    // With an orthographic size of 4.8, x = 50 is far outside the view, so building the list must
    // drop this object before it touches the picture.
    far.transform().SetLocalPosition({50, 0, 0});
    far.AddComponent<SpriteRenderer>().SetSprite(handed["G/p1"]);
    SceneDrawList list;
    // Building the list is what loads the texture: p0 is decoded here, in time for its quad to
    // carry the new id.
    list.Build(scene, CameraProjection::Of(camera, {540, 960}));
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_NE(handed["G/p0"]->texture, kNoTexture);
    EXPECT_EQ(list.Items()[0].quad.texture, handed["G/p0"]->texture);
    EXPECT_EQ(handed["G/p0"]->texture, textures.Get("Sprites/p0.png"));
    EXPECT_FALSE(handed["G/p0"]->deferred);
    EXPECT_TRUE(handed["G/p1"]->deferred) << "out of view: not decoded";
    // Get and the list share p0's texture, so the count is still one.
    EXPECT_EQ(textures.Count(), 1u);

    // The UI draws p2.
    UiImageLook look;
    look.rect = {0, 0, 80, 40};
    // The look holds a plain pointer; the map keeps the sprite alive meanwhile.
    look.sprite = handed["G/p2"].get();
    const UiImageQuads quads = UiImageGeometry::Build(look);
    ASSERT_EQ(quads.count, 1u);
    EXPECT_EQ(quads.quads[0].texture, textures.Get("Sprites/p2.png"));
    // Of the six, p0 and p2 have been drawn. p1 and the three bad ones are still waiting.
    EXPECT_EQ(sprites.DeferredCount(), 4u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

    for (const char* name : {"G/big", "G/missing", "G/broken"}) {
        // Asking is what tries the load. A failure clears the deferred mark, so later draws do not
        // open the file again.
        EXPECT_FALSE(SpriteLibrary::Drawable(*handed[name])) << name;
        EXPECT_FALSE(handed[name]->deferred) << name << ": not tried again";
        EXPECT_EQ(sprites.Get(name), nullptr) << name;
    }
    EXPECT_TRUE(log.Contains("gone.png"));
    EXPECT_TRUE(log.Contains("broken.png"));
    EXPECT_TRUE(log.Contains("box.png")) << "the picture is smaller than its entry says";
    // Taken before the second round, so any message repeated there would raise the count.
    const std::size_t errors = log.Texts(LogLevel::Error).size();
    for (const char* name : {"G/big", "G/missing", "G/broken"})
        EXPECT_FALSE(SpriteLibrary::Drawable(*handed[name]));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), errors) << "each failure logged once";

    // A manifest loaded again replaces the entries: a sprite left from before draws nothing.
    ASSERT_TRUE(sprites.Load());
    // p1 was still waiting when its entry was replaced. It must not load through the new entry of
    // the same name, and its mark is cleared so that it stops waiting.
    EXPECT_FALSE(SpriteLibrary::Drawable(*handed["G/p1"]));
    EXPECT_FALSE(handed["G/p1"]->deferred);
}

// The window gives back what it has not shown for a while: a large picture unshown goes
// and decodes again at its next draw; one shown lately, a small one, and a file another
// shown sprite shares stay. Prepare decodes ahead and counts as shown.
TEST_F(SpriteLibraryFixture, PicturesUnshownForLongGiveTheirTexturesBackAndLoadAgain) {
    // Unshown time is counted in frames of the shared clock, so the test starts it afresh.
    Time::Reset();
    for (const char* file : {"big0.png", "big1.png", "big2.png"})
        ASSERT_TRUE(
            ImageCodec::SavePng(Image(128, 128, {9, 8, 7, 255}), folder / "Sprites" / file));
    // Five sprites over four files: G/shared and G/sharedToo use the same picture, the second one
    // a 64 x 64 part of it. G/small is there for the size limit.
    Manifest(R"({"sprites": {
        "G/shown": {"file": "big0.png", "width": 128, "height": 128},
        "G/shared": {"file": "big1.png", "width": 128, "height": 128},
        "G/sharedToo": {"file": "big1.png", "width": 64, "height": 64},
        "G/idle": {"file": "big2.png", "width": 128, "height": 128},
        "G/small": {"file": "box.png", "width": 8, "height": 4}}})");
    ASSERT_TRUE(sprites.Load());
    SpriteLibrary::ScopedCurrent current(sprites);
    sprites.BeginBatch();
    std::map<std::string, SpritePtr> handed;
    for (const char* name : {"G/shown", "G/shared", "G/sharedToo", "G/idle", "G/small"})
        handed[name] = sprites.Get(name);
    sprites.EndBatch(SpriteLibrary::BatchEnd::AtFirstDraw);
    EXPECT_EQ(sprites.DropUnshown(0), 0u) << "nothing decoded, nothing to give back";
    for (const auto& [name, sprite] : handed)
        ASSERT_TRUE(SpriteLibrary::Drawable(*sprite)) << name;
    // One texture per file, not per sprite: 4 for the 5 sprites.
    EXPECT_EQ(renderer.TextureCount(), 4u);

    for (int frame = 0; frame < 10; ++frame) {
        Time::BeginFrame(1.0 / 60.0);
        SpriteLibrary::Drawable(*handed["G/shown"]);
        // G/shared itself is not shown in this loop. Its texture has to survive because this
        // sprite uses the same file.
        SpriteLibrary::Drawable(*handed["G/sharedToo"]);
        SpriteLibrary::Drawable(*handed["G/small"]);
    }
    // G/idle was last shown 10 frames ago, which is within 20 but beyond 5. The same state
    // therefore gives 0 here and 1 on the next line.
    EXPECT_EQ(sprites.DropUnshown(20), 0u) << "all shown within 20 frames";
    EXPECT_EQ(sprites.DropUnshown(5), 1u);
    EXPECT_TRUE(handed["G/idle"]->deferred);
    // A dropped sprite goes back to the state it had before its first draw: no texture, and marked
    // to load when drawn.
    EXPECT_EQ(handed["G/idle"]->texture, kNoTexture);
    for (const char* name : {"G/shown", "G/shared", "G/sharedToo", "G/small"}) {
        EXPECT_FALSE(handed[name]->deferred) << name;
        EXPECT_NE(handed[name]->texture, kNoTexture) << name;
    }
    EXPECT_EQ(renderer.TextureCount(), 3u);

    // Shown again: decoded anew, the same sprite.
    ASSERT_TRUE(SpriteLibrary::Drawable(*handed["G/idle"]));
    EXPECT_NE(handed["G/idle"]->texture, kNoTexture);
    // The holder's pointer is still the library's sprite; only the texture behind it was replaced.
    EXPECT_EQ(sprites.Get("G/idle"), handed["G/idle"]);
    EXPECT_EQ(renderer.TextureCount(), 4u);

    // Nothing shown for long: the shared file goes once, for both its sprites; the small
    // picture stays.
    for (int frame = 0; frame < 10; ++frame)
        Time::BeginFrame(1.0 / 60.0);
    // The result counts textures, not sprites: the three large files go, while four sprites become
    // deferred.
    EXPECT_EQ(sprites.DropUnshown(5), 3u);
    EXPECT_TRUE(handed["G/shared"]->deferred);
    EXPECT_TRUE(handed["G/sharedToo"]->deferred);
    EXPECT_FALSE(handed["G/small"]->deferred);
    // What remains is box.png, which is too small to be worth giving back however long it goes
    // unshown.
    EXPECT_EQ(renderer.TextureCount(), 1u);
    ASSERT_TRUE(SpriteLibrary::Drawable(*handed["G/sharedToo"]));
    ASSERT_TRUE(SpriteLibrary::Drawable(*handed["G/shared"]));
    // The first of the two draws decodes the file and the second one finds it, whichever sprite
    // comes first.
    EXPECT_EQ(handed["G/shared"]->texture, handed["G/sharedToo"]->texture) << "one texture";

    // Prepare decodes a dropped one ahead of its draw and keeps it as shown.
    EXPECT_TRUE(sprites.Prepare("G/idle"));
    // The sprite is filled in without a draw. True means that a picture was decoded by this call,
    // so the next call returns false.
    EXPECT_NE(handed["G/idle"]->texture, kNoTexture);
    EXPECT_FALSE(sprites.Prepare("G/idle")) << "decoded already";
    Time::BeginFrame(1.0 / 60.0);
    // The shared pair was drawn and G/idle prepared one frame ago, within the limit of 5, so
    // nothing goes.
    EXPECT_EQ(sprites.DropUnshown(5), 0u);
    EXPECT_FALSE(sprites.Prepare("G/unknown"));
    EXPECT_TRUE(log.Contains("G/unknown"));
    // The clock outlives this test, so its frames are cleared for the tests that follow.
    Time::Reset();
}

}  // namespace
}  // namespace platform
