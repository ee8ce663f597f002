/*
 * Checks how a scene's sprites, world texts, particles and tiles become a sorted list of draw
 * items, and where each lands in pixels. The fixture holds one scene, one camera and one list: Add
 * puts sprites into the scene, and Order rebuilds the list and returns it as strings. The placing
 * tests go past the list and hand a single component to PlaceSprite, PlaceText or PlaceTiles with
 * a projection taken from the camera. Pixel y grows upwards, as world y does.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneDrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Pixel positions come from world units through a float scale: equal within a thousandth.
void ExpectNear(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

// A 540 x 960 target seeing x in [-2.7, 2.7] and y in [-4.8, 4.8]: 100 pixels a unit, the
// world origin at pixel (270, 480).
class SceneDrawListTest : public ::testing::Test {
protected:
    static constexpr ScreenSize kTarget{540, 960};

    SceneDrawListTest() {
        auto& cam = scene.CreateObject("camera").AddComponent<Camera>();
        // Half the visible height in units: 960 / (2 x 4.8) = 100 pixels a unit, which the
        // expected rectangles are worked out with.
        cam.SetOrthographicSize(4.8f);
        cam.SetPixelSize(540, 960);
        camera = &cam;
    }
    // Worked out afresh on each call, so a test that changes the camera's zoom has to ask again.
    CameraProjection Projection() const { return CameraProjection::Of(*camera, kTarget); }

    // A sprite whose texture id tells it apart in the list.
    SpriteRenderer& Add(TextureId texture, std::int32_t order, Vec3 at = {},
                        Vec2 pivot = {0.5f, 0.5f}) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->rect = {0, 0, 100, 50};
        sprite->pivot = pivot;
        GameObject& o = scene.CreateObject("s" + std::to_string(texture));
        o.transform().SetLocalPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetSortingOrder(order);
        return r;
    }
    std::vector<std::string> Order() {
        // Built on each call: what Items() and Culled() tell afterwards belongs to this build, not
        // to an earlier state of the scene.
        list.Build(scene, Projection());
        std::vector<std::string> out;
        for (const auto& item : list.Items())
            out.push_back(item.kind == SceneDrawItem::Kind::Sprite
                              ? std::to_string(item.quad.texture)
                              : std::string(item.text.text));
        return out;
    }

    Scene scene;
    Camera* camera = nullptr;
    SceneDrawList list;
};

// The lowest and the highest 32-bit order are in one scene because their difference does not fit
// into 32 bits: comparing by subtraction would overflow and misplace them. Equal orders fall back
// to creation, so 2 comes before 4.
TEST_F(SceneDrawListTest, SortsByOrderOverTheWhole32BitRangeThenByCreation) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    Add(1, kMax);
    Add(2, 0);
    Add(3, kMin);
    Add(4, 0);
    Add(5, -1);
    auto& text = scene.CreateObject("t").AddComponent<Text>();
    text.SetSpace(TextSpace::World);
    text.SetText("label");
    text.SetSortingOrder(0);  // made after 2 and 4, so drawn after them
    // Made last with order 0 and then moved to the lowest: it goes ahead of the zeros but stays
    // behind 3, which has the same order and is older.
    Add(6, 0).SetSortingOrder(kMin);
    EXPECT_EQ(Order(), (std::vector<std::string>{"3", "6", "5", "2", "4", "label", "1"}));
    EXPECT_EQ(Order(), Order()) << "building again gives the same list";
}

// Culled() counts just number 5, which could be drawn but lies out of view. The disabled,
// transparent, empty and foreign ones are dropped for other reasons and are not counted.
TEST_F(SceneDrawListTest, LeavesOutWhatCannotOrNeedNotBeDrawn) {
    Add(1, 0);
    Add(2, 0).SetEnabled(false);
    Add(3, 0).gameObject().SetActive(false);
    Add(4, 0).SetColor({1, 1, 1, 0});
    Add(5, 0, {10, 0, 0});    // far right of the view
    // One unit wide around x 3.1, it starts at 2.6 while the view ends at 2.7, so 10 pixels still
    // show. A test of the centre alone would drop it.
    Add(6, 0, {3.1f, 0, 0});  // its left edge still inside
    Add(kNoTexture, 0);       // a sprite without a texture
    scene.CreateObject("bare").AddComponent<SpriteRenderer>().SetSize({1, 1});
    // Its space is left as a new Text has it, which is not the world, so the list passes it over
    // although it has words.
    auto& canvasText = scene.CreateObject("ui").AddComponent<Text>();
    canvasText.SetText("drawn by the UI");
    auto& emptyText = scene.CreateObject("t").AddComponent<Text>();
    emptyText.SetSpace(TextSpace::World);
    Scene other;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = 9;
    sprite->rect = {0, 0, 10, 10};
    other.CreateObject("elsewhere").AddComponent<SpriteRenderer>().SetSprite(sprite);

    EXPECT_EQ(Order(), (std::vector<std::string>{"1", "6"}));
    EXPECT_EQ(list.Culled(), 1u);
}

// The rectangle starts at the object's pixel position minus the pivot's share of the size.
// Centred, that is 270 - 50 = 220 and 480 - 25 = 455; at (1, 2) with a corner pivot it is 270 +
// 100 = 370 and 480 + 200 = 680.
TEST_F(SceneDrawListTest, PlacesSpritesAroundTheirPivotInPixels) {
    struct Case {
        const char* name;
        Vec3 at;
        Vec2 pivot;
        Vec3 scale;
        bool flipX, flipY;
        Rect rect;
        // In pixels from the rectangle's own corner, not on the target. Mirroring measures it from
        // the other side: 0.25 of 100 pixels becomes 75, and the rectangle starts at 270 - 75 =
        // 195.
        Vec2 quadPivot;
        // A flip and a negative scale on the same axis undo each other, so a flag is true when
        // exactly one of the two applies.
        bool quadFlipX, quadFlipY;
    };
    // The sprite is 100 x 50 pixels at 100 pixels a unit: 1 x 0.5 units.
    const Case cases[] = {
        {"centred at the origin",
         {0, 0, 0},
         {0.5f, 0.5f},
         {1, 1, 1},
         false,
         false,
         {220, 455, 100, 50},
         {50, 25},
         false,
         false},
        {"pivot at the bottom-left",
         {1, 2, 0},
         {0, 0},
         {1, 1, 1},
         false,
         false,
         {370, 680, 100, 50},
         {0, 0},
         false,
         false},
        {"scaled",
         {0, 0, 0},
         {0, 0},
         {2, 3, 1},
         false,
         false,
         {270, 480, 200, 150},
         {0, 0},
         false,
         false},
        {"flipped: mirrored about the pivot",
         {0, 0, 0},
         {0.25f, 0},
         {1, 1, 1},
         true,
         false,
         {195, 480, 100, 50},
         {75, 0},
         true,
         false},
        {"negative scale flips",
         {0, 0, 0},
         {0.25f, 0},
         {-1, 1, 1},
         false,
         false,
         {195, 480, 100, 50},
         {75, 0},
         true,
         false},
        {"flip and negative scale cancel",
         {0, 0, 0},
         {0.5f, 0.5f},
         {1, -1, 1},
         false,
         true,
         {220, 455, 100, 50},
         {50, 25},
         false,
         false},
    };
    for (const Case& c : cases) {
        SpriteRenderer& r = Add(1, 0, c.at, c.pivot);
        r.transform().SetLocalScale(c.scale);
        r.SetFlip(c.flipX, c.flipY);
        const QuadDraw q = SceneDrawList::PlaceSprite(r, Projection());
        ExpectNear(q.rect, c.rect, c.name);
        EXPECT_NEAR(q.pivot.x, c.quadPivot.x, 1e-3) << c.name;
        EXPECT_NEAR(q.pivot.y, c.quadPivot.y, 1e-3) << c.name;
        EXPECT_EQ(q.flipX, c.quadFlipX) << c.name;
        EXPECT_EQ(q.flipY, c.quadFlipY) << c.name;
        EXPECT_EQ(q.source.width, 100) << c.name;
    }
}

TEST_F(SceneDrawListTest, SpritesTurnAboutTheirPivotWithTheWorldRotation) {
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalRotation(30.0f);
    SpriteRenderer& r = Add(1, 0, {}, {0, 0});
    r.transform().SetParent(&parent.transform(), false);
    // Set after the parent, so it counts from the parent's turn: 30 + 15 = 45 degrees in the
    // world.
    r.transform().SetLocalRotation(15.0f);
    r.SetColor({1, 0, 0, 0.5f});
    const QuadDraw q = SceneDrawList::PlaceSprite(r, Projection());
    EXPECT_FLOAT_EQ(q.rotation, 45.0f);
    EXPECT_EQ(q.pivot, Vec2{});
    EXPECT_EQ(q.color, (Color{1, 0, 0, 0.5f}));
}

// The box is in units around the object: at (1, 1) it covers x 0 to 2 and y 0.5 to 1.5, which is
// 270 to 470 and 530 to 630 in pixels. The rectangle is the box before turning; the rotation
// travels beside it.
TEST_F(SceneDrawListTest, WorldTextsMapTheirBoxAndScaleWithTheZoom) {
    GameObject& o = scene.CreateObject("label");
    o.transform().SetLocalPosition({1, 1, 0});
    o.transform().SetLocalRotation(10.0f);
    auto& t = o.AddComponent<Text>();
    t.SetSpace(TextSpace::World);
    t.SetText("Hi");
    t.SetRect({-1, -0.5f, 2, 1});
    TextDraw d = SceneDrawList::PlaceText(t, Projection());
    ExpectNear(d.rect, {270, 530, 200, 100}, "box");
    EXPECT_NEAR(d.scale, 1.0f, 1e-5);
    // A text's pivot is a point on the target, here the object's position, unlike a quad's pivot,
    // which counts from its rectangle's corner.
    EXPECT_NEAR(d.pivot.x, 370, 1e-3);
    EXPECT_NEAR(d.pivot.y, 580, 1e-3);
    EXPECT_FLOAT_EQ(d.rotation, 10.0f);

    camera->SetOrthographicSize(2.4f);  // zoomed in twice
    d = SceneDrawList::PlaceText(t, Projection());
    EXPECT_NEAR(d.scale, 2.0f, 1e-5);
    EXPECT_NEAR(d.rect.width, 400.0f, 1e-3);
}

TEST_F(SceneDrawListTest, ParticlesSortWithSpritesAndKeepTheirBirthOrder) {
    Add(1, 0);
    auto& system = scene.CreateObject("sparks").AddComponent<ParticleSystem>();
    system.SetSortingOrder(1);
    // With emission off and no start speed, there are just the particles Emit is asked for, and
    // they stay where they were born.
    system.SetEmitting(false);
    system.SetStartSpeed(FloatRange{0.0f});
    system.SetStartSize(FloatRange{0.5f});
    system.SetStartLifetime(FloatRange{5.0f});
    auto tall = std::make_shared<Sprite>();
    tall->texture = 9;
    tall->rect = {0, 0, 20, 40};
    system.SetSprite(tall);
    ASSERT_EQ(system.Emit(3), 3u);
    Add(2, 2);
    Add(3, 1);  // same order as the system, made after it

    EXPECT_EQ(Order(), (std::vector<std::string>{"1", "9", "9", "9", "3", "2"}));
    const auto items = list.Items();
    EXPECT_LT(items[1].index, items[2].index);
    EXPECT_LT(items[2].index, items[3].index);
    // Half a unit high, half as wide as high, centred on the emitter at the origin.
    ExpectNear(items[1].quad.rect, {257.5f, 455, 25, 50}, "particle");
    EXPECT_EQ(items[1].quad.texture, 9u);

    // Out of view or see-through: not drawn. Without a sprite: a plain square.
    system.Clear();
    // A particle keeps its birthplace: this one stays at x 10 when the emitter moves back, so it
    // is the one counted as culled. The transparent one is skipped uncounted, and the last,
    // without a sprite, is listed as texture 0.
    system.transform().SetLocalPosition({10, 0, 0});
    system.Emit(1);
    system.transform().SetLocalPosition({0, 0, 0});
    system.SetStartColor({1, 1, 1, 0});
    system.Emit(1);
    system.SetStartColor(Color::White());
    system.SetSprites({});
    system.Emit(1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"1", "0", "3", "2"}));
    EXPECT_EQ(list.Culled(), 1u);
    ExpectNear(list.Items()[1].quad.rect, {245, 455, 50, 50}, "square");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The 100 x 50 pixel picture (1 x 0.5 units) repeated over a larger size from the drawn
// rectangle's bottom-left corner; the last column and row are cut.
TEST_F(SceneDrawListTest, TiledSpritesRepeatTheirPictureAndCutTheLastPieces) {
    // The pieces share the sprite's pivot, each counting it from its own corner, so that a turn
    // moves them as one picture: with the pivot at (270, 480), the piece at (370, 530) has it at
    // (-100, -50).
    struct Piece {
        Rect rect;
        // Counts from the top of the picture while the target counts upwards: the bottom 20 of 50
        // rows start at 30.
        PixelRect source;
        Vec2 pivot;
    };
    struct Case {
        const char* name;
        Vec2 size;
        Vec2 tile;
        bool flipX;
        // Columns times rows, each rounded up: 2.5 / 1 and 1.2 / 0.5 both give 3, so 9. But 0.6f
        // is a hair more than three times 0.2f, and that tiny rest must not become a fourth
        // column.
        std::size_t pieces;
        Piece first;  // bottom-left in the layout
        Piece last;   // top-right in the layout
    };
    const Case cases[] = {
        {"an exact fit",
         {2, 1},
         {1, 0.5f},
         false,
         4,
         {{270, 480, 100, 50}, {0, 0, 100, 50}, {0, 0}},
         {{370, 530, 100, 50}, {0, 0, 100, 50}, {-100, -50}}},
        {"the last column and row show the left and bottom part",
         {2.5f, 1.2f},
         {1, 0.5f},
         false,
         9,
         {{270, 480, 100, 50}, {0, 0, 100, 50}, {0, 0}},
         {{470, 580, 50, 20}, {0, 30, 50, 20}, {-200, -100}}},
        {"tiles of their own size",
         {1.5f, 0.5f},
         {0.5f, 0.5f},
         false,
         3,
         {{270, 480, 50, 50}, {0, 0, 100, 50}, {0, 0}},
         {{370, 480, 50, 50}, {0, 0, 100, 50}, {-100, 0}}},
        {"a rounding sliver is no column of its own",
         {0.6f, 0.5f},
         {0.2f, 0.5f},
         false,
         3,
         {{270, 480, 20, 50}, {0, 0, 100, 50}, {0, 0}},
         {{310, 480, 20, 50}, {0, 0, 100, 50}, {-40, 0}}},
        {"a flip mirrors the layout and each piece",
         {2.5f, 0.5f},
         {1, 0.5f},
         true,
         3,
         {{170, 480, 100, 50}, {0, 0, 100, 50}, {100, 0}},
         {{20, 480, 50, 50}, {0, 0, 50, 50}, {250, 0}}},
    };
    for (const Case& c : cases) {
        SpriteRenderer& r = Add(1, 0, {}, {0, 0});
        r.SetSize(c.size);
        r.SetTileSize(c.tile);
        r.SetFlip(c.flipX, false);
        ASSERT_TRUE(r.Tiled()) << c.name;
        std::vector<QuadDraw> pieces;
        const std::size_t count = SceneDrawList::PlaceTiles(
            r, Projection(), [&](const QuadDraw& q) { pieces.push_back(q); });
        ASSERT_EQ(count, c.pieces) << c.name;
        // The callback must run as often as the returned count says; front() and back() below also
        // need at least one piece.
        ASSERT_EQ(pieces.size(), c.pieces) << c.name;
        for (const auto& [piece, want] :
             {std::pair{pieces.front(), c.first}, std::pair{pieces.back(), c.last}}) {
            ExpectNear(piece.rect, want.rect, c.name);
            EXPECT_EQ(piece.source.x, want.source.x) << c.name;
            EXPECT_EQ(piece.source.y, want.source.y) << c.name;
            EXPECT_EQ(piece.source.width, want.source.width) << c.name;
            EXPECT_EQ(piece.source.height, want.source.height) << c.name;
            EXPECT_NEAR(piece.pivot.x, want.pivot.x, 1e-3) << c.name;
            EXPECT_NEAR(piece.pivot.y, want.pivot.y, 1e-3) << c.name;
            EXPECT_EQ(piece.flipX, c.flipX) << c.name;
        }
        r.gameObject().SetActive(false);
    }
}

TEST_F(SceneDrawListTest, TilesAreListedTogetherInRowsAndBounded) {
    Add(1, 5);
    SpriteRenderer& floor = Add(2, 0, {}, {0, 0});
    floor.SetSize({2, 1});
    floor.SetTileSize({1, 0.5f});
    EXPECT_EQ(Order(), (std::vector<std::string>{"2", "2", "2", "2", "1"}));
    std::vector<std::uint32_t> tiles;
    for (const auto& item : list.Items())
        if (item.quad.texture == 2)
            tiles.push_back(item.index);
    EXPECT_EQ(tiles, (std::vector<std::uint32_t>{0, 1, 2, 3}));

    // A tile far too small for the size: the pieces grow, keeping their shape.
    floor.SetSize({2.5f, 2.5f});
    // Taken literally this is 250 x 250 = 62,500 pieces. The tile is square while the picture is 2
    // to 1, so equal sides show that the tile's shape was kept. The first piece is measured
    // because the last ones may be cut.
    floor.SetTileSize({0.01f, 0.01f});
    std::vector<QuadDraw> pieces;
    SceneDrawList::PlaceTiles(floor, Projection(), [&](const QuadDraw& q) { pieces.push_back(q); });
    EXPECT_LE(pieces.size(), static_cast<std::size_t>(SpriteRenderer::kMaxTiles));
    // A lower bound too, so that giving up on tiling does not pass for staying within the limit.
    EXPECT_GT(pieces.size(), 100u);
    EXPECT_NEAR(pieces.front().rect.width, pieces.front().rect.height, 1e-3);

    // Sizes that are no tile switch tiling off: one stretched picture.
    for (const Vec2 off :
         {Vec2{0, 1}, Vec2{1, -1}, Vec2{std::numeric_limits<float>::quiet_NaN(), 1},
          Vec2{1, std::numeric_limits<float>::infinity()}}) {
        // One bad side is enough. NaN is among them because comparing it with zero is false either
        // way, so a plain test for "zero or less" lets it through.
        floor.SetTileSize(off);
        EXPECT_FALSE(floor.Tiled());
        EXPECT_EQ(Order(), (std::vector<std::string>{"2", "1"}));
    }
}

}  // namespace
}  // namespace platform
