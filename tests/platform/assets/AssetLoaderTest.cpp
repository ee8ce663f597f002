/*
 * Checks how asset paths are judged, how files are found and read below a root folder, and how
 * pictures become shared textures. Most tests write their own files into a temporary folder and
 * point a loader at it; the root search also relies on the fonts in the source tree. Failures are
 * observed twice, as an empty result to the caller and as a line in the captured log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../TempFolder.h"
#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/TextureLibrary.h"

namespace platform {
namespace {

// Sets or removes the assets setting for one test, restoring what was there.
class RootSetting {
public:
    explicit RootSetting(const char* value) {
        // The old value is copied into a string at once, because the pointer from getenv may go
        // stale when setenv or unsetenv changes the variable.
        if (const char* old = std::getenv(kName))
            old_ = old;
        if (value != nullptr)
            setenv(kName, value, 1);
        else
            unsetenv(kName);
    }
    ~RootSetting() {
        if (old_)
            setenv(kName, old_->c_str(), 1);
        else
            unsetenv(kName);
    }

private:
    static constexpr const char* kName = "CATRUN_ASSETS_DIR";
    // Empty when the variable was not set at all, so the destructor can tell that from a variable
    // set to an empty text.
    std::optional<std::string> old_;
};

TEST(AssetLoader, RefusesPathsThatCouldLeaveTheAssetsFolder) {
    struct Case {
        // A string rather than a char pointer, because one case holds a zero byte in the middle
        // and needs its length of 3 kept.
        std::string path;
        bool safe;
    };
    const Case cases[] = {
        {"Sounds/click.wav", true},   {"a/b/../c.png", false},
        {"../secret", false},         {"..", false},
        {"/etc/passwd", false},       {"", false},
        {"Sounds\\click.wav", false}, {std::string("a\0b", 3), false},
        {"./Fonts/x.ttf", true},      {"dots..in.name.png", true},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(AssetLoader::IsSafeRelativePath(c.path, &why), c.safe) << c.path;
        // The reason must be filled in exactly when the path is refused.
        EXPECT_EQ(why.empty(), c.safe) << c.path;
    }
    LogCapture log;
    AssetLoader loader("somewhere");
    EXPECT_FALSE(loader.Resolve("../x").has_value());
    EXPECT_FALSE(loader.ReadBytes("/etc/passwd").has_value());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("\"/etc/passwd\": absolute path"));
}

TEST(AssetLoader, ReadsFilesAndNamesTheOneThatIsMissingOrBroken) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Data");
    folder.Write("Data/rooms.json", R"({"rooms": 3})");
    folder.Write("Data/broken.json", "{\"rooms\": ");
    folder.Write("Data/note.png", "not a picture");
    ImageCodec::SavePng(Image(2, 2, {1, 2, 3, 255}), folder.Path() / "Data/tile.png");
    AssetLoader loader(folder.Path());

    EXPECT_EQ(loader.ReadText("Data/rooms.json"), R"({"rooms": 3})");
    EXPECT_TRUE(loader.LoadData("Data/rooms.json").Ok());
    // PNG keeps pixels exactly, so the colour written above must come back unchanged.
    EXPECT_EQ(loader.LoadPicture("Data/tile.png")->At(1, 1), (Rgba8{1, 2, 3, 255}));
    EXPECT_TRUE(loader.Exists("Data/tile.png"));
    // Exists answers for files only; a folder has to be asked for with ResolveFolder.
    EXPECT_FALSE(loader.Exists("Data"));
    EXPECT_TRUE(loader.ResolveFolder("Data").has_value());

    // Capturing starts after the good loads, so the four failures below are the only errors
    // expected, and they are read by index in the order of the calls.
    LogCapture log;
    EXPECT_FALSE(loader.LoadSound("Sounds/missing.wav").has_value());
    EXPECT_FALSE(loader.LoadPicture("Data/note.png").has_value());
    EXPECT_FALSE(loader.LoadData("Data/broken.json").Ok());
    EXPECT_FALSE(loader.ResolveFolder("Nothing").has_value());
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("\"Sounds/missing.wav\": not found in"), std::string::npos);
    EXPECT_NE(errors[1].find("\"Data/note.png\": not a PNG picture"), std::string::npos);
    EXPECT_NE(errors[2].find("\"Data/broken.json\""), std::string::npos);
    EXPECT_NE(errors[3].find("\"Nothing\": no such folder"), std::string::npos);
}

TEST(AssetLoader, TheSettingComesFirstAndABadOneFallsBackToTheSourceTree) {
    test::TempFolder folder;
    {
        // The inner block ends the setting's life, so the variable is restored before the next
        // case sets its own.
        RootSetting setting(folder.Path().c_str());
        EXPECT_EQ(AssetLoader::FindRoot(), folder.Path());
    }
    LogCapture log;
    {
        RootSetting setting((folder.Path() / "no-such-folder").c_str());
        const auto root = AssetLoader::FindRoot();
        EXPECT_TRUE(log.Contains("CATRUN_ASSETS_DIR names no folder"));
        // Tests run from the build tree, with no assets beside them: the source tree's.
        EXPECT_TRUE(AssetLoader(root).Exists("Fonts/DejaVuSans.ttf")) << root;
    }
    // Removes the variable for the rest of the test, so a value from the developer's own shell
    // cannot decide the result.
    RootSetting cleared(nullptr);
    EXPECT_TRUE(AssetLoader(AssetLoader::FindRoot()).Exists("Fonts/DejaVuSans-Bold.ttf"));
}

TEST(TextureLibrary, LoadsAPictureOnceAndRemembersAFailure) {
    test::TempFolder folder;
    ImageCodec::SavePng(Image(8, 4, {255, 0, 0, 255}), folder.Path() / "tile.png");
    AssetLoader loader(folder.Path());
    NullRenderer renderer;
    TextureLibrary library(renderer, loader);

    const TextureId tile = library.Get("tile.png");
    EXPECT_NE(tile, kNoTexture);
    EXPECT_EQ(library.Get("tile.png"), tile);
    // The capture begins before the first failing request, which is the one that logs; the second
    // is answered from what the library remembers.
    LogCapture log;
    EXPECT_EQ(library.Get("gone.png"), kNoTexture);
    EXPECT_EQ(library.Get("gone.png"), kNoTexture);
    EXPECT_EQ(log.CountContaining("gone.png"), 1u) << "no retry, no second error";

    const SpritePtr whole = library.MakeSprite("tile.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect.width, 8);
    EXPECT_EQ(whole->texture, tile);
    // The picture is 8 wide, so a piece from 4 with width 4 ends exactly on the edge and is
    // allowed, while one from 6 would end at 10.
    EXPECT_NE(library.MakeSprite("tile.png", {4, 0, 4, 4}), nullptr);
    EXPECT_EQ(library.MakeSprite("tile.png", {6, 0, 4, 4}), nullptr) << "runs over the edge";

    library.Clear();
    // Zero also shows that the sprites added no texture that Clear does not know of.
    EXPECT_EQ(renderer.TextureCount(), 0u);
}

}  // namespace
}  // namespace platform
