// The menu decodes the first room's pictures ahead of the run, one a frame, and those the
// run did not show go soon after it starts; the menu's own go as soon as it is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/time/Time.h"
#include "scene/content/GameContent.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/RunStartPictures.h"

namespace game {
namespace {

TEST(RunStartPictures, TheMenuDecodesEveryLookOfTheFirstRoomAndTheRunDropsTheUnshown) {
    content::GameContent content;
    std::vector<std::string> errors;
    content.Load(scene::DefaultAssetFolder() / "Data", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const scene::RunStartPictures start(content);
    const std::vector<std::string>& names = start.Names();
    // The programme's first step is the main room: each of its looks, once.
    const auto* main = content.FindTemplateData("main");
    ASSERT_NE(main, nullptr);
    for (const auto* looks : {&main->floorTiles, &main->wallpapers, &main->carpetColors}) {
        for (const std::string& name : *looks)
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

    platform::Time::Reset();
    const platform::AssetLoader assets{scene::DefaultAssetFolder()};
    platform::NullRenderer renderer;
    platform::TextureLibrary textures(renderer, assets);
    platform::SpriteLibrary atlas(textures, assets);
    ASSERT_TRUE(atlas.Load());
    platform::SpriteLibrary::ScopedCurrent current(atlas);
    platform::LogCapture log;
    atlas.BeginBatch();
    std::vector<platform::SpritePtr> handed;
    for (const std::string& name : names)
        handed.push_back(atlas.Get(name));
    // A large picture of the menu's own, drawn in each menu frame.
    platform::SpritePtr menuPicture;
    for (std::string_view name : atlas.Names()) {
        if (std::find(names.begin(), names.end(), name) != names.end())
            continue;
        const platform::SpritePtr s = atlas.Get(name);
        if (s != nullptr && static_cast<std::size_t>(s->rect.width) *
                                    static_cast<std::size_t>(s->rect.height) * 4 >=
                                platform::SpriteLibrary::kDropBytes) {
            menuPicture = s;
            break;
        }
    }
    ASSERT_NE(menuPicture, nullptr);
    atlas.EndBatch(platform::SpriteLibrary::BatchEnd::AtFirstDraw);

    scene::RunStartPictures pictures(content);
    const auto frame = [&](bool menu) {
        platform::Time::BeginFrame(1.0 / 60.0);
        pictures.OnFrame(atlas, menu);
        if (menu)
            platform::SpriteLibrary::Drawable(*menuPicture);
    };
    for (std::uint64_t i = 0; i < scene::RunStartPictures::kSettleFrames; ++i)
        frame(true);
    EXPECT_EQ(renderer.TextureCount(), 1u) << "the menu's first frames draw only the menu";
    frame(true);
    EXPECT_EQ(renderer.TextureCount(), 2u) << "one picture a frame";
    for (std::size_t i = 0; i < names.size() + 300; ++i)
        frame(true);
    for (const platform::SpritePtr& sprite : handed) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->deferred) << sprite->name;
        EXPECT_NE(sprite->texture, 0u) << sprite->name;
    }
    EXPECT_TRUE(atlas.DropUnshown(240) == 0u) << "kept as shown while the menu stays";

    // The run shows one floor. The menu's own picture goes before the run's first frame
    // draws, the first room's looks stay for it; soon after, the looks not shown go too.
    const platform::SpritePtr floor = atlas.Get(main->floorTiles.front());
    frame(false);
    EXPECT_TRUE(menuPicture->deferred) << menuPicture->name;
    EXPECT_FALSE(atlas.Get(main->floorTiles.back())->deferred);
    EXPECT_FALSE(atlas.Get(main->carpetColors.front())->deferred);
    for (std::uint64_t i = 0; i < scene::RunStartPictures::kUnusedFrames; ++i) {
        if (i > 0)
            frame(false);
        platform::SpriteLibrary::Drawable(*floor);
    }
    EXPECT_FALSE(floor->deferred);
    EXPECT_TRUE(atlas.Get(main->floorTiles.back())->deferred);
    EXPECT_TRUE(atlas.Get(main->carpetColors.front())->deferred);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty())
        << log.Texts(platform::LogLevel::Error).front();
    platform::Time::Reset();
}

}  // namespace
}  // namespace game
