/*
 * Checks that rooms look as their data means them to. One test reads the content files alone and
 * compares the looks of the three kinds of room; the others play a run of the main scene with the
 * shipped atlas current and measure the sprite renderers it has built. Nothing is drawn to a
 * screen: positions, sizes and drawing order are read from the objects.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../RunWorld.h"
#include "platform/assets/AssetLoader.h"
#include "platform/object/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "world/Room.h"
#include "world/Wall.h"

namespace game {
namespace {

// Each kind of room (the enemy variants share their kind's look) has floors and
// wallpapers of its own and walls of its own colour, so the three never look alike.
TEST(RoomArt, EachKindOfRoomHasPicturesOfItsOwn) {
    content::GameContent content;
    std::vector<std::string> errors;
    content.Load(scene::DefaultAssetFolder() / "Data", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    struct Look {
        std::set<std::string> floors, wallpapers;
        std::vector<float> tint;
    };
    std::vector<Look> kinds(3);
    for (const auto& t : content.rooms.templates) {
        // Guards the index below: a type of 0 would give -1 % 3, which is -1, and the cast would
        // make a huge index of it.
        ASSERT_GE(t.type, 1) << t.name;
        // Types three apart share a kind: 1 and 4 go to index 0, 2 and 5 to 1, 3 and 6 to 2.
        Look& look = kinds[static_cast<std::size_t>((t.type - 1) % 3)];
        look.floors.insert(t.floorTiles.begin(), t.floorTiles.end());
        look.wallpapers.insert(t.wallpapers.begin(), t.wallpapers.end());
        if (look.tint.empty())
            look.tint = t.wallTint;
        EXPECT_EQ(look.tint, t.wallTint) << t.name << ": one wall colour per kind";
        EXPECT_FALSE(t.sprites.doorway.empty()) << t.name << ": an open door shows its way through";
    }
    for (std::size_t a = 0; a < kinds.size(); ++a) {
        // Without these two checks, a kind with no templates would share nothing with the others
        // and pass.
        EXPECT_FALSE(kinds[a].floors.empty()) << a;
        EXPECT_FALSE(kinds[a].wallpapers.empty()) << a;
        for (std::size_t b = a + 1; b < kinds.size(); ++b) {
            for (const std::string& f : kinds[a].floors)
                EXPECT_FALSE(kinds[b].floors.contains(f)) << f << " in kinds " << a << ", " << b;
            for (const std::string& w : kinds[a].wallpapers)
                EXPECT_FALSE(kinds[b].wallpapers.contains(w))
                    << w << " in kinds " << a << ", " << b;
            EXPECT_NE(kinds[a].tint, kinds[b].tint) << a << ", " << b;
        }
    }
}

// The main scene with the shipped art: how the rooms of a run are drawn.
class RoomArtTest : public testing::RunWorld {
protected:
    // The atlas has to be current before Build, so that the scene finds its pictures in it. The
    // room count is asserted because the tests loop over the enabled rooms and would pass on an
    // empty list.
    void SetUp() override {
        RunWorld::SetUp();
        ASSERT_TRUE(atlas.Load());
        platform::SpriteLibrary::SetCurrent(&atlas);
        ShortRooms();
        Build();
        StartRunning();
        Seconds(8.0);
        ASSERT_GE(Room::Enabled().size(), 2u);
    }
    void TearDown() override {
        platform::SpriteLibrary::SetCurrent(nullptr);
        RunWorld::TearDown();
    }

    // Order matters: each member is built from the one above it and destroyed before it.
    platform::NullRenderer renderer;
    platform::TextureLibrary textures{renderer, platform::AssetLoader::Current()};
    platform::SpriteLibrary atlas{textures, platform::AssetLoader::Current()};
};

TEST_F(RoomArtTest, FloorsRepeatTheirPictureAlongTheRoom) {
    for (const Room* room : Room::Enabled()) {
        const platform::SpriteRenderer* floor = room->Floor();
        ASSERT_NE(floor, nullptr);
        ASSERT_NE(floor->GetSprite(), nullptr);
        ASSERT_TRUE(floor->Tiled()) << "a floor stretched over the room smears its tiles";
        const auto& rect = floor->GetSprite()->rect;
        const platform::Vec2 tile = floor->TileSize();
        EXPECT_NEAR(tile.x, floor->Size().x, 1e-4) << "one picture across";
        // A picture 100 wide and 150 high needs a tile 1.5 times as high as wide.
        EXPECT_NEAR(tile.y / tile.x, static_cast<float>(rect.height) / rect.width, 1e-4)
            << "the picture keeps its shape";
    }
}

TEST_F(RoomArtTest, AnOpenDoorIsAWayThroughTheWall) {
    int openInAll = 0;
    for (const Room* room : Room::Enabled()) {
        const Wall* wall = room->wall.Get();
        ASSERT_NE(wall, nullptr);
        const platform::SpriteRenderer* paper = wall->wall_horiz.front().Get();
        ASSERT_NE(paper, nullptr);
        const platform::Bounds paperBox = paper->WorldBounds();
        int open = 0;
        for (const auto& handle : wall->doors) {
            const Door* door = handle.Get();
            // An empty handle or an inactive door is skipped, not failed: a wall may have no way
            // through, and the total after the loop makes sure some wall has.
            if (door == nullptr || !door->gameObject().ActiveInHierarchy())
                continue;
            ++open;
            const platform::SpriteRenderer* boards = nullptr;
            for (const platform::Transform* child : door->transform().Children())
                if (child->gameObject().Name() == "doorway")
                    boards = child->gameObject().GetComponent<platform::SpriteRenderer>();
            ASSERT_NE(boards, nullptr);
            ASSERT_NE(boards->GetSprite(), nullptr);
            // Over the wallpaper: drawn after it, covering the slot's columns over the whole
            // height of the wall and its top.
            EXPECT_TRUE(boards->SortingOrder() > paper->SortingOrder() ||
                        (boards->SortingOrder() == paper->SortingOrder() &&
                         boards->Serial() > paper->Serial()));
            const platform::Bounds box = boards->WorldBounds();
            EXPECT_NEAR(box.Size().x, door->slot.width * room->tileSize, 1e-4);
            // The boards may reach further down than the wallpaper but not stop short of it, while
            // the upper edges must meet: for paper from 9 to 11, boards from 8.5 to 11 pass and
            // from 9.5 to 11 fail.
            EXPECT_LE(box.center.y - box.extents.y, paperBox.center.y - paperBox.extents.y + 1e-4);
            EXPECT_NEAR(box.center.y + box.extents.y, paperBox.center.y + paperBox.extents.y, 1e-4);
        }
        EXPECT_LE(open, 1);
        openInAll += open;
    }
    EXPECT_GT(openInAll, 0) << "the chain ahead has its exits open";
}

}  // namespace
}  // namespace game
