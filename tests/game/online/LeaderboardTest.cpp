// The leaderboard built as data: rows from known answers, the highlighted own row, the
// player outside the list, no place, stale answers, and how names and times read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "data/ILeaderBoardRow.h"
#include "data/ILeaderboardContent.h"
#include "data/LeaderboardInterface.h"
#include "data/LeaderboardText.h"
#include "data/NetworkServiceManager.h"
#include "data/ServerSkins.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"

namespace {

using game::GetLeaderboardResult;
using game::LeaderboardText;
using game::PlayerLeaderboardEntry;

// One row as the screen would get it: position is the place shown, counted from 1, and skin is the
// one cosmetic the tests compare.
struct Row {
    int position;
    std::string name;
    int score;
    std::string skin;
    bool highlight;
};

// Records what the leaderboard builds. It hands itself out as every new row, so each SetData call
// adds one entry in the order of the calls.
class RecordingContent : public game::ILeaderboardContent, public game::ILeaderBoardRow {
public:
    std::vector<Row> rows;
    // Keeps counting over all showings, which lets a test see whether a call to ShowLeaderboard
    // really began a new one.
    int clears = 0;
    void ClearContent() override {
        rows.clear();
        ++clears;
    }
    game::ILeaderBoardRow* NewRow() override { return this; }
    void SetData(int position, const std::string& name, int score,
                 const game::SkinSetServerStruct& skins, bool highlight) override {
        rows.push_back({position, name, score, skins.skin, highlight});
    }
};

// Builds an entry as the backend would send it, with its position counted from 0. HasProfile is
// set so that the name and avatar count as present.
PlayerLeaderboardEntry Entry(int position, int score, std::string name, std::string avatar = "") {
    PlayerLeaderboardEntry e;
    e.Position = position;
    e.StatValue = score;
    e.HasProfile = true;
    e.Profile.DisplayName = std::move(name);
    e.Profile.AvatarUrl = std::move(avatar);
    return e;
}

// Ten entries at positions 0 to 9 with scores from 1000 down to 991. The entry for i = 3 is P3
// with 997 points and the avatar {"skin":"skin_3"}.
GetLeaderboardResult TopTen() {
    GetLeaderboardResult r;
    for (int i = 0; i < 10; ++i)
        r.Leaderboard.push_back(Entry(i, 1000 - i, "P" + std::to_string(i),
                                      R"({"skin":"skin_)" + std::to_string(i) + "\"}"));
    return r;
}

// The answer to the second request, the player's own place, is a list too, here with a single
// entry.
GetLeaderboardResult Around(PlayerLeaderboardEntry me) {
    GetLeaderboardResult r;
    r.Leaderboard.push_back(std::move(me));
    return r;
}

// Feeds the leaderboard its two answers by hand, the top list and the player's place, so a test
// chooses their order, their content and whether they succeed.
class LeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        // ShowLeaderboard does nothing while offline, so the flag is set without any login.
        game::NetworkServiceManager::SetConnected(true);
        auto& o = scene.CreateObject("GameController");
        o.SetTag("GameController");
        gc = &o.AddComponent<game::GameController>();
        // Named unlike every skin in the answers, so a row drawn from the player's own profile can
        // be told from one drawn from an answer.
        gc->Profile().SetActiveSkins({{"skin", "my_skin"}, {"eyes", "my_eyes"}});
        board = &scene.CreateObject("Leaderboard").AddComponent<game::LeaderboardInterface>();
        board->ContentParent = &content;
    }
    void TearDown() override {
        game::NetworkServiceManager::SetConnected(false);
        platform::Preferences::Install(std::move(previous));
    }
    // A showing whose answers the test hands in (no backend client: the requests fail).
    void Show() {
        board->ShowLeaderboard();
        // A failure here leaves only this helper; the calling test carries on and fails in its own
        // checks.
        ASSERT_TRUE(board->Showing());
    }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    game::GameController* gc = nullptr;
    game::LeaderboardInterface* board = nullptr;
    RecordingContent content;
};

TEST_F(LeaderboardTest, TheOwnRowIsHighlightedInTheListOrAddedBelowIt) {
    const GetLeaderboardResult top = TopTen();
    // In the list at backend position 3: ten rows, the fourth highlighted, none added.
    Show();
    const GetLeaderboardResult inList = Around(Entry(3, 997, "P3"));
    board->OnGetLeaderboard(true, &top);
    board->OnGetPlayerPlace(true, &inList);
    ASSERT_EQ(content.rows.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(content.rows[i].position, static_cast<int>(i) + 1);
        // The backend's position 3 is the row at index 3, shown as place 4.
        EXPECT_EQ(content.rows[i].highlight, i == 3) << i;
        // This holds for the highlighted row too: inside the list the player wears skin_3 from the
        // answer, not the profile's my_skin.
        EXPECT_EQ(content.rows[i].skin, "skin_" + std::to_string(i)) << "each player's own cat";
    }
    // Each part closes the board first, because ShowLeaderboard is ignored while one is showing.
    board->CloseLeaderBoard();

    // Outside the list, answers in the other order: one more row, the player's real place.
    Show();
    EXPECT_TRUE(content.rows.empty()) << "cleared for the new showing";
    const GetLeaderboardResult outside = Around(Entry(41, 12, "Me"));
    // The player's place comes first this time. It has to be kept until the list is there, since
    // the added row belongs below it.
    board->OnGetPlayerPlace(true, &outside);
    board->OnGetLeaderboard(true, &top);
    ASSERT_EQ(content.rows.size(), 11u);
    const Row& me = content.rows.back();
    // Position 41 counted from 0 is place 42, although the row is only the eleventh on screen.
    EXPECT_EQ(me.position, 42);
    EXPECT_EQ(me.name, "Me");
    EXPECT_EQ(me.score, 12);
    EXPECT_EQ(me.skin, "my_skin") << "the player's current cosmetics";
    EXPECT_TRUE(me.highlight);
    EXPECT_EQ(std::count_if(content.rows.begin(), content.rows.end(),
                            [](const Row& r) { return r.highlight; }),
              1);
    board->CloseLeaderBoard();

    // No place (an empty answer around the player): nothing highlighted, nothing added.
    Show();
    // A successful answer with no entries, which is not the same as a failed one.
    const GetLeaderboardResult none;
    board->OnGetLeaderboard(true, &top);
    board->OnGetPlayerPlace(true, &none);
    ASSERT_EQ(content.rows.size(), 10u);
    for (const Row& r : content.rows)
        EXPECT_FALSE(r.highlight);
    board->CloseLeaderBoard();

    // An empty board adds no row at all.
    Show();
    board->OnGetLeaderboard(true, &none);
    // The player has a place, but with no list to stand below even that row is left out.
    board->OnGetPlayerPlace(true, &outside);
    EXPECT_TRUE(content.rows.empty());
}

TEST_F(LeaderboardTest, RowsNeverDoubleAndStaleAnswersAreDropped) {
    const GetLeaderboardResult top = TopTen();
    const GetLeaderboardResult me = Around(Entry(0, 1000, "P0"));
    Show();
    board->OnGetLeaderboard(true, &top);
    board->OnGetPlayerPlace(true, &me);
    // Both answers arrive a second time. Building again would give 20 rows, so once the rows exist
    // further answers have to be ignored.
    board->OnGetPlayerPlace(true, &me);  // a second answer of the same showing
    board->OnGetLeaderboard(true, &top);
    EXPECT_EQ(content.rows.size(), 10u) << "built once";
    board->ShowLeaderboard();  // while showing: nothing
    // Still 1 from the first Show: the call while showing returned before it cleared anything.
    EXPECT_EQ(content.clears, 1);

    // A failed top list leaves the screen empty until it is opened again.
    board->CloseLeaderBoard();
    Show();
    // A failed answer comes with a null result, so the success flag must be looked at before the
    // pointer.
    board->OnGetLeaderboard(false, nullptr);
    // The player's place alone must not build rows once the list has failed.
    board->OnGetPlayerPlace(true, &me);
    EXPECT_TRUE(content.rows.empty());
    board->CloseLeaderBoard();
    // The board is closed and the last showing left no rows, so any row found now could only come
    // from this late answer.
    board->OnGetLeaderboard(true, &top);  // late answer after closing
    EXPECT_TRUE(content.rows.empty());

    game::NetworkServiceManager::SetConnected(false);
    board->ShowLeaderboard();
    EXPECT_FALSE(board->Showing()) << "offline: nothing happens";
}

TEST_F(LeaderboardTest, OtherPlayersNamesAreShownSafely) {
    PlayerLeaderboardEntry linked = Entry(0, 5, "Display");
    // The blank first account is skipped, the second is trimmed and taken, and the third is never
    // reached.
    linked.Profile.LinkedAccounts = {
        {"GooglePlay", "   "}, {"Facebook", "  Linked Name "}, {"Custom", "Later"}};
    // Spaces and a tab count as blank, so with no other linked account the display name is used.
    PlayerLeaderboardEntry blank = Entry(1, 4, "Display Only");
    blank.Profile.LinkedAccounts = {{"GooglePlay", " \t "}};
    // Mixes an escape sequence, a line break, two bytes that cannot occur in UTF-8 and a tail of
    // 40 letters, so cleaning and capping are tried on the same name.
    PlayerLeaderboardEntry hostile =
        Entry(2, 3, std::string("Evil\x1b[31m\nName\xff\xfe") + std::string(40, 'x'));
    PlayerLeaderboardEntry empty = Entry(3, 2, "");
    // The avatar text does not parse. The row must still appear with its name and score, only
    // without a cat.
    PlayerLeaderboardEntry badAvatar = Entry(4, 1, "Cat", "{not json");
    GetLeaderboardResult top;
    top.Leaderboard = {linked, blank, hostile, empty, badAvatar};
    Show();
    const GetLeaderboardResult none;
    board->OnGetLeaderboard(true, &top);
    // The board waits for this second answer as well. Being empty it adds no row, so the five
    // entries are the whole list.
    board->OnGetPlayerPlace(true, &none);
    ASSERT_EQ(content.rows.size(), 5u) << "one bad entry never breaks the list";
    EXPECT_EQ(content.rows[0].name, "Linked Name") << "the first non-blank linked name";
    EXPECT_EQ(content.rows[1].name, "Display Only");
    EXPECT_EQ(content.rows[2].name.find('\x1b'), std::string::npos);
    EXPECT_EQ(content.rows[2].name.find('\n'), std::string::npos);
    EXPECT_LE(content.rows[2].name.size(), LeaderboardText::kMaxNameCharacters);
    EXPECT_EQ(content.rows[3].name, LeaderboardText::kDefaultName);
    EXPECT_EQ(content.rows[4].skin, "") << "an unreadable avatar shows no cat";
}

TEST(LeaderboardTextTest, TimesReadAsWholeMinutesAndSeconds) {
    // Minutes are not carried over into hours: 3725 is 62 times 60 plus 5 and reads 62:05.
    // Negative times count as zero.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {59, "00:59"},   {61, "01:01"},
                                                 {3599, "59:59"}, {3600, "60:00"}, {3725, "62:05"},
                                                 {-5, "00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(LeaderboardText::Time(seconds), text) << seconds;
}

TEST(LeaderboardTextTest, NamesAreCleanedAndCapped) {
    // Cleaning works on whole UTF-8 characters: the two-byte Cyrillic letters stay, a lead byte
    // without its second byte goes, and C2 85 is removed as one control character. A tab between
    // words becomes a space, a name with nothing left becomes Player, and 100 letters are cut to
    // 25.
    const std::pair<std::string, std::string> cases[] = {
        {"Tom", "Tom"},
        {"  Tom  ", "Tom"},
        {"Tom\tCat", "Tom Cat"},
        {"\x01\x02", "Player"},
        {"Kot \xD0\x9A\xD0\xBE\xD1\x82", "Kot \xD0\x9A\xD0\xBE\xD1\x82"},  // UTF-8 kept
        {"bad\xC3", "bad"},                                                // cut sequence dropped
        {std::string(100, 'a'), std::string(25, 'a')},
        {"\xC2\x85x", "x"},  // a C1 control
    };
    for (const auto& [raw, shown] : cases)
        EXPECT_EQ(LeaderboardText::CleanName(raw), shown) << raw;
}

TEST_F(LeaderboardTest, BackendCosmeticsApplyOnlyOwnedItems) {
    game::CatProfile& p = gc->Profile();
    // Only this item is added to the profile, so stolen_eyes has to be filtered out of the
    // backend's set.
    p.AddItem("owned_skin", "", "");
    const std::string text = game::ServerSkins::OwnedOnly(
        p, R"({"skin":"owned_skin","eyes":"stolen_eyes","run":"","boom":"my_eyes"})");
    // Parsed back before checking, so the test does not depend on how the kept items are written
    // as text.
    const game::SkinSetServerStruct kept = game::SkinSetServerStruct::FromString(text);
    EXPECT_EQ(kept.skin, "owned_skin");
    EXPECT_EQ(kept.eyes, "") << "not owned";
    EXPECT_EQ(game::ServerSkins::OwnedOnly(p, R"({"skin":"nope"})"), "");
    // Valid JSON, but a list where an object of slots is expected.
    EXPECT_EQ(game::ServerSkins::OwnedOnly(p, "[1,2,3]"), "");
    // Five thousand opening braces with no end: the text has to be refused without the parser
    // running out of stack.
    EXPECT_EQ(game::ServerSkins::OwnedOnly(p, std::string(5000, '{')), "");
}

}  // namespace
