// The leaderboard screen's parts: a row's texts, colours and cat picture, what the screen
// says in each state of the board, and the list that empties before a new showing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/ILeaderBoardRow.h"
#include "data/SkinSetServerStruct.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "store/PurchasableItem.h"
#include "ui/LeaderboardContent.h"
#include "ui/LeaderboardRowInterface.h"
#include "ui/LeaderboardStatus.h"

namespace {

using game::LeaderboardView;

// A new sprite on each call, so two pictures of the same name are still different pointers. The
// fur can therefore be compared by pointer with its item's icon, while the eyes layer, made afresh
// on each request, has to be compared by name.
platform::SpritePtr Picture(std::string name) {
    auto s = std::make_shared<platform::Sprite>();
    s->name = std::move(name);
    return s;
}

game::PurchasableItemPtr Item(std::string id, std::string type, std::string icon) {
    auto item = std::make_shared<game::PurchasableItem>();
    item->prefName = std::move(id);
    item->prefType = std::move(type);
    item->icon = Picture(std::move(icon));
    return item;
}

// One row wired by hand on a bare scene, with its texts and pictures as child objects and the
// plate on the row's own object. The row pointer leads into the scene member, so it is valid only
// while the fixture lives.
class LeaderboardRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject& o = scene.CreateObject("Row");
        row = &o.AddComponent<game::LeaderboardRowInterface>();
        // The text's tint is set before the first SetData, as is the plate's colour below: these
        // are the plain looks that the row must return to after a highlight.
        const auto text = [&](const char* name) {
            auto& t = scene.CreateObject(name, &o).AddComponent<platform::Text>();
            t.SetColor(kNormal);
            return &t;
        };
        row->PositionText = text("Position");
        row->DisplayNameText = text("Name");
        row->ScoreText = text("Time");
        auto& plate = o.AddComponent<platform::UiImage>();
        plate.color = kPlate;
        row->Background = &plate;
        row->Skin = &scene.CreateObject("Skin", &o).AddComponent<platform::UiImage>();
        row->Eyes = &scene.CreateObject("Eyes", &o).AddComponent<platform::UiImage>();
        // The fur must stay first in this list: the cosmetics test compares the shown picture with
        // items[0]. An id that is not listed here, such as gold_skin, counts as unknown.
        row->items = {Item("red_skin", "skin", "Cat/ginger_icon"),
                      Item("eyes_0", "eyes", "Cat/eyes_knocked"),
                      Item("eyes_2", "eyes", "Cat/eyes_blue_icon")};
        // The eyes layer as the scene makes it: none for the "no eyes" item.
        row->EyesLayer = [](const game::PurchasableItem& item) -> platform::SpritePtr {
            // The layer's name differs from the item's icon on purpose: eyes_2 gives
            // "eyes_2_layer" but has the icon "Cat/eyes_blue_icon", so the test can tell which of
            // the two pictures was laid over the fur.
            return item.prefName == "eyes_0" ? nullptr : Picture(item.prefName + "_layer");
        };
    }

    // Fur first, then eyes. Both are plain strings, so swapped arguments would still compile.
    static game::SkinSetServerStruct Skins(std::string skin, std::string eyes) {
        game::SkinSetServerStruct s;
        s.skin = std::move(skin);
        s.eyes = std::move(eyes);
        return s;
    }

    static constexpr platform::Color kNormal{0.1f, 0.1f, 0.1f, 1};
    static constexpr platform::Color kPlate{0.9f, 0.9f, 0.9f, 1};
    platform::Scene scene;
    game::LeaderboardRowInterface* row = nullptr;
};

TEST_F(LeaderboardRowTest, TheCatIsDrawnFromTheRowsOwnCosmeticsOrNotAtAll) {
    struct Case {
        const char* name;
        std::string skin, eyes;
        bool skinShown;
        const char* eyesLayer;  // null: the eyes image is hidden
    };
    // The cat is drawn whole or not at all: unknown eyes hide a known fur too, and known eyes
    // alone draw nothing. The item eyes_0 is different from unknown eyes: it is in the list but
    // has no layer, so the fur is shown with the eyes image off.
    const Case cases[] = {
        {"fur and eyes", "red_skin", "eyes_2", true, "eyes_2_layer"},
        {"the portrait's own eyes", "red_skin", "eyes_0", true, nullptr},
        {"unknown eyes", "red_skin", "stolen_eyes", false, nullptr},
        {"unknown fur", "gold_skin", "eyes_2", false, nullptr},
        {"no cosmetics", "", "", false, nullptr},
        {"eyes only", "", "eyes_2", false, nullptr},
    };
    // All cases go through the same row, so each one also checks that the pictures of the case
    // before are cleared. The second case, for example, must switch off the eyes layer that the
    // first one showed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row->SetData(1, "Tom", 5, Skins(c.skin, c.eyes), false);
        EXPECT_EQ(row->Skin->IsEnabled(), c.skinShown);
        if (c.skinShown) {
            EXPECT_EQ(row->Skin->sprite, row->items[0]->icon);
        }
        EXPECT_EQ(row->Eyes->IsEnabled(), c.eyesLayer != nullptr);
        if (c.eyesLayer != nullptr) {
            // Stops the test here if there is no sprite, because the next line reads through the
            // pointer.
            ASSERT_NE(row->Eyes->sprite, nullptr);
            EXPECT_EQ(row->Eyes->sprite->name, c.eyesLayer);
        }
    }
}

TEST_F(LeaderboardRowTest, TextsAndTheHighlightFollowEachRowsData) {
    // 3725 seconds are 62 * 60 + 5, hence "62:05": the minutes run on past 59 and there is no
    // field for hours.
    row->SetData(4, "Whiskers", 3725, Skins("red_skin", "eyes_2"), true);
    EXPECT_EQ(row->PositionText->GetText(), "4");
    EXPECT_EQ(row->DisplayNameText->GetText(), "Whiskers");
    EXPECT_EQ(row->ScoreText->GetText(), "62:05") << "whole minutes past an hour";
    EXPECT_TRUE(row->Highlighted());
    // Only the position and the time are checked for the highlight's tint; the name's colour is
    // left open by this test.
    for (const platform::Text* t : {row->PositionText.Get(), row->ScoreText.Get()})
        EXPECT_EQ(t->GetColor(), row->HighlightColor);
    EXPECT_EQ(row->Background->color, row->HighlightBackground);
    EXPECT_EQ(row->DisplayNameText->FontSize(), game::LeaderboardRowInterface::kNameFontSize);

    // The same row given another player's data is drawn plainly again.
    const std::string longName = "\xD0\xA1\xD0\xBD\xD0\xB5\xD0\xB6\xD0\xBE\xD0\xBA Snowball Fluff";
    // The row was highlighted a moment ago, so this call has to undo the text tint, the plate
    // colour and the flag, not just leave them alone. Its 59 seconds also check the padding below
    // one minute, "00:59".
    row->SetData(5, longName, 59, Skins("", ""), false);
    EXPECT_FALSE(row->Highlighted());
    EXPECT_EQ(row->ScoreText->GetText(), "00:59");
    for (const platform::Text* t : {row->PositionText.Get(), row->ScoreText.Get()})
        EXPECT_EQ(t->GetColor(), kNormal);
    EXPECT_EQ(row->Background->color, kPlate);
    EXPECT_EQ(row->DisplayNameText->FontSize(), game::LeaderboardRowInterface::kLongNameFontSize)
        << "a long name is drawn smaller to stay in its column";
    // Characters, not bytes: a short Cyrillic name keeps the normal size.
    row->SetData(6, "\xD0\x9C\xD1\x83\xD1\x80\xD0\xBA\xD0\xB0 \xD0\x9A\xD0\xBE\xD1\x82", 1,
                 Skins("", ""), false);
    // This name has 9 characters in 17 bytes of UTF-8, the long one above 21 characters in 27
    // bytes. The row still has the small size from that long name, so the normal size must be set
    // again and not merely kept.
    EXPECT_EQ(row->DisplayNameText->FontSize(), game::LeaderboardRowInterface::kNameFontSize);
}

TEST(LeaderboardStatusTest, TheScreenSaysWhatTheBoardIsDoing) {
    struct Case {
        // The fields stand in the order of ViewOf's arguments. Most of them are neighbouring
        // bools, so a swapped pair would compile and quietly test another state.
        bool showing, built, failed;
        int rows;
        bool connected, connecting;
        LeaderboardView view;
    };
    // With nothing showing, the connection decides: Offline needs both connected and connecting to
    // be false. Once the board is showing, its own progress decides. Loading and Empty both have 0
    // rows there, and only built tells them apart.
    const Case cases[] = {
        {false, false, false, 0, false, false, LeaderboardView::Offline},
        {false, false, false, 0, false, true, LeaderboardView::Loading},  // reconnecting
        {false, false, false, 0, true, false, LeaderboardView::Loading},  // about to ask
        {true, false, false, 0, true, false, LeaderboardView::Loading},   // asked
        {true, false, true, 0, true, false, LeaderboardView::Failed},
        {true, true, false, 0, true, false, LeaderboardView::Empty},
        {true, true, false, 11, true, false, LeaderboardView::Rows},
        // A built list stays shown whatever the connection does meanwhile.
        {true, true, false, 3, false, false, LeaderboardView::Rows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        EXPECT_EQ(game::LeaderboardStatus::ViewOf(c.showing, c.built, c.failed, c.rows, c.connected,
                                                  c.connecting),
                  c.view);
    }
}

// The list: rows made top first from the template, at most MaxRows, and an emptied list
// hides its old rows at once (they are destroyed at the end of the frame).
TEST(LeaderboardContentTest, RowsAreMadeInOrderAndAnEmptiedListShowsNoneOfThem) {
    // A row that ignores its data, since this test is only about how many rows the list makes, in
    // which order, and when they go away.
    struct NullRow : game::ILeaderBoardRow {
        void SetData(int, const std::string&, int, const game::SkinSetServerStruct&,
                     bool) override {}
    };
    platform::Scene scene;
    auto& content = scene.CreateObject("Rows").AddComponent<game::LeaderboardContent>();
    // Without a template the result is null, so a caller has to check it before filling the row.
    EXPECT_EQ(content.NewRow(), nullptr) << "no template, no row";
    std::vector<int> indices;
    std::vector<std::unique_ptr<NullRow>> made;
    std::vector<platform::GameObject*> objects;
    // Stands in for the scene's template: it notes the index, hangs a new object under the given
    // parent and returns a raw pointer. The row itself is owned by made; when that vector grows
    // only the unique_ptrs move, so pointers handed out earlier stay valid.
    content.LeaderBoardRowPrefab = [&](platform::GameObject& parent, int index) {
        indices.push_back(index);
        objects.push_back(&scene.CreateObject("Row", &parent));
        made.push_back(std::make_unique<NullRow>());
        return made.back().get();
    };
    content.MaxRows = 3;
    // Five requests against a limit of 3: the last two must not reach the template, or indices
    // would go on to 3 and 4.
    for (int i = 0; i < 5; ++i)
        content.NewRow();
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(content.RowCount(), 3);

    content.ClearContent();
    EXPECT_EQ(content.RowCount(), 0);
    // The old objects can still be looked at here because their destruction waits for
    // FlushDestroyed below. After that call the first three pointers in objects must not be used.
    for (platform::GameObject* o : objects)
        EXPECT_FALSE(o->ActiveSelf()) << "hidden before the frame ends";
    ASSERT_NE(content.NewRow(), nullptr);
    EXPECT_EQ(indices.back(), 0) << "the new showing starts at the top";
    scene.FlushDestroyed();
    // Four rows were made in all and the three old ones are now gone, which leaves the one made
    // after clearing. It was added while the old ones were still waiting to be destroyed and must
    // not go with them.
    EXPECT_EQ(content.gameObject().transform().ChildCount(), 1u);
}

}  // namespace
