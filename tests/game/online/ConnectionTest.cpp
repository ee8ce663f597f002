// Login and connection against the local backend: the background login of an install,
// the cosmetics read back, an unsent best time submitted after the next login, a failed
// login retried, the reconnection overlay, the leaderboard from a known board, and a
// headless run with the backend up and down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalBackendFixture.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/CheckConnectionToContinue.h"
#include "data/ILeaderBoardRow.h"
#include "data/ILeaderboardContent.h"
#include "data/IReconnectionOverlay.h"
#include "data/InstallId.h"
#include "data/LeaderboardInterface.h"
#include "data/NetworkServiceManager.h"
#include "data/PlayfabHelper.h"
#include "data/ReconnectionManager.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Time.h"
#include "scene/main/HeadlessRun.h"

namespace {

using game::NetworkServiceManager;

// Draws nothing; visible holds whichever of the two calls came last, which is how the tests tell
// an open overlay from a closed one.
struct Overlay : game::IReconnectionOverlay {
    int shown = 0, hidden = 0;
    bool visible = false;
    void ShowOverlay() override {
        ++shown;
        visible = true;
    }
    void HideOverlay() override {
        ++hidden;
        visible = false;
    }
};

// Serves as the list and as each of its rows: NewRow returns the object itself, and every SetData
// appends one tuple of position, name, score and highlight. The cosmetics are dropped.
struct Rows : game::ILeaderboardContent, game::ILeaderBoardRow {
    std::vector<std::tuple<int, std::string, int, bool>> rows;
    void ClearContent() override { rows.clear(); }
    game::ILeaderBoardRow* NewRow() override { return this; }
    void SetData(int p, const std::string& n, int s, const game::SkinSetServerStruct&,
                 bool h) override {
        rows.emplace_back(p, n, s, h);
    }
};

// Adds the game's network objects to the local backend of the base fixture, which also brings the
// server, the client, Pump and Settle. No frame driver runs here, so a test that needs a scene
// phase has to run it by hand.
class ConnectionTest : public test::LocalBackendFixture {
protected:
    void SetUp() override {
        LocalBackendFixture::SetUp();
        platform::Time::Reset();
        previous = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        // The connected flag and the high score sender live outside the scene, so values left by
        // an earlier test would still hold here.
        NetworkServiceManager::SetConnected(false);
        game::PlayfabHelper::SetHighScoreSender({});
        auto& o = scene.CreateObject("GameController");
        o.SetTag("GameController");
        gc = &o.AddComponent<game::GameController>();
        auto& n = scene.CreateObject("Network");
        network = &n.AddComponent<NetworkServiceManager>();
        reconnection = &n.AddComponent<game::ReconnectionManager>();
        reconnection->ReconnectionUI = &overlay;
        scene.RunStartPhase();
    }
    void TearDown() override {
        NetworkServiceManager::SetConnected(false);
        platform::Preferences::Install(std::move(previous));
        LocalBackendFixture::TearDown();
    }
    // Returns true once the login has been answered and no request is in flight, whether it
    // succeeded or not. Callers must look at IsConnected for the outcome, as the failed login
    // below shows.
    bool Connect() {
        network->PerformServiceConnection();
        EXPECT_TRUE(network->Connecting()) << "set before anything is answered";
        return Pump([&] { return !network->Connecting() && client->InFlight() == 0; });
    }

    std::unique_ptr<platform::PreferencesStore> previous;
    platform::Scene scene;
    game::GameController* gc = nullptr;
    NetworkServiceManager* network = nullptr;
    game::ReconnectionManager* reconnection = nullptr;
    Overlay overlay;
    platform::LogCapture log;
};

TEST_F(ConnectionTest, TheDesktopLogsInWithItsOwnInstallIdentifier) {
    int connected = 0;
    auto sub = game::GameBus::SubscribeTo(game::GameController::MSGServiceConnected,
                                          [&](const game::BaseMessage&) { ++connected; });
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(NetworkServiceManager::IsConnected());
    EXPECT_EQ(connected, 1);
    EXPECT_FALSE(gc->Profile().PlayfabID().empty());
    EXPECT_TRUE(network->newlyCreated);
    // The store was empty at SetUp, so the identifier found here was made during this login.
    const std::string id = platform::Preferences::GetString(game::InstallId::kKey);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(game::InstallId::Get(), id) << "made once per install";
    for (const platform::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(id), std::string::npos) << "never logged: " << line.text;
        // Searched for as the player's id followed by a dash, so a line that has the bare id alone
        // passes.
        EXPECT_EQ(line.text.find(gc->Profile().PlayfabID() + "-"), std::string::npos)
            << "no ticket";
    }
    // Looks at the client directly after the call, before anything could be answered: a second
    // login would show as a request in flight.
    network->PerformServiceConnection();
    EXPECT_EQ(client->InFlight(), 0u) << "connected: nothing more";
}

TEST_F(ConnectionTest, AFailedLoginIsRetriedAndTheUnsentBestFollowsIt) {
    // A best time made offline is kept unsent.
    game::GameBus::Publish(nullptr, game::GameController::MSGLoadComplete);
    gc->SetHighScore(75);
    EXPECT_TRUE(gc->HighScoreUnsent());

    // The fault is never cleared by the test, yet the second Connect succeeds, so it is used up by
    // the first login.
    server->Faults().Set(backend::Fault::ServerError, 1, 0);
    ASSERT_TRUE(Connect());
    EXPECT_FALSE(NetworkServiceManager::IsConnected());
    EXPECT_EQ(network->FailedAttempts(), 1);
    ASSERT_TRUE(Connect()) << "the next request logs in again";
    EXPECT_TRUE(NetworkServiceManager::IsConnected());
    // The score is sent as a consequence of the login, so its answer is waited for before the flag
    // is read.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(gc->HighScoreUnsent()) << "sent, and the backend said so";
    // The stored flag is checked as well as the controller's own, since it is what outlasts the
    // process.
    EXPECT_EQ(platform::Preferences::GetInt("highscoreUnsent"), 0);

    // The board has it, with the player's row highlighted.
    Rows rows;
    auto& board = scene.CreateObject("Board").AddComponent<game::LeaderboardInterface>();
    board.ContentParent = &rows;
    board.ShowLeaderboard();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(std::get<2>(rows.rows[0]), 75);
    EXPECT_TRUE(std::get<3>(rows.rows[0]));
}

TEST_F(ConnectionTest, TheLeaderboardOfAKnownBoardAndAPlayerOutsideIt) {
    // Twelve players score from 1000 down to 989. The avatar is JSON kept as text inside JSON,
    // hence the escaped quotes within the raw string.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(server->Seed(R"({"PlayFabId":"P)" + std::to_string(i) +
                                 R"(","DisplayName":"Cat )" + std::to_string(i) +
                                 R"(","AvatarUrl":"{\"skin\":\"red_skin\"}","HighScore":)" +
                                 std::to_string(1000 - i) + "}"));
    }
    // Seeds P0 a second time, now with a linked account. The linked name has to win over the
    // display name and lose its outer spaces; the player's place of 13 further down shows that P0
    // was not added twice.
    ASSERT_TRUE(server->Seed(
        R"({"PlayFabId":"P0","DisplayName":"Ignored","LinkedAccounts":[{"Platform":"GooglePlay","Username":" Ace "}],"HighScore":1000})"));
    ASSERT_TRUE(Connect());
    // 5 is below the lowest seeded score of 989, which puts the player 13th, outside the ten rows
    // asked for.
    game::PlayfabHelper::UpdateHightScore(5, "{}");
    ASSERT_TRUE(Settle());
    Rows rows;
    auto& board = scene.CreateObject("Board").AddComponent<game::LeaderboardInterface>();
    board.ContentParent = &rows;
    board.MaxLeaderboardResultCount = 10;
    board.ShowLeaderboard();
    // The first showing's requests are still open here. If their answers were taken for the second
    // showing, rows could be built from both.
    board.CloseLeaderBoard();  // closed at once: its answers are stale
    board.ShowLeaderboard();
    ASSERT_TRUE(Settle());
    ASSERT_EQ(rows.rows.size(), 11u) << "rows 1 to 10 and the player, never doubled";
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(std::get<0>(rows.rows[i]), i + 1);
        EXPECT_FALSE(std::get<3>(rows.rows[i]));
    }
    EXPECT_EQ(std::get<1>(rows.rows[0]), "Ace") << "the linked name";
    EXPECT_EQ(std::get<1>(rows.rows[1]), "Cat 1");
    EXPECT_EQ(std::get<0>(rows.rows[10]), 13);
    EXPECT_EQ(std::get<2>(rows.rows[10]), 5);
    EXPECT_TRUE(std::get<3>(rows.rows[10]));
}

TEST_F(ConnectionTest, TheReconnectionOverlayClosesOnSuccessFailureOrCancel) {
    game::CheckConnectionToContinue* check =
        &scene.CreateObject("Check").AddComponent<game::CheckConnectionToContinue>();
    int passed = 0;
    check->OnCheckPassed.Bind("count", [&] { ++passed; });

    // The backend is refusing: the overlay shows, then closes with the failure.
    server->Faults().Set(backend::Fault::ServerError, 1, 0);
    // The check hands its action to the reconnection, which must show the overlay within this same
    // call, before any answer.
    check->PerformConnectionCheck();
    EXPECT_TRUE(overlay.visible);
    ASSERT_TRUE(Pump([&] { return !network->Connecting(); }));
    // A failure is noticed in the update phase, which nothing else runs here, so the overlay is
    // checked only after it.
    scene.RunUpdatePhase();
    EXPECT_FALSE(overlay.visible);
    EXPECT_FALSE(reconnection->AttemptingToConnect());
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(log.Contains("Reconnection failed; the overlay closes"));

    // Now it answers: the check passes once; a later 1012 runs nothing again.
    check->PerformConnectionCheck();
    ASSERT_TRUE(Pump([&] { return passed == 1; }));
    EXPECT_FALSE(overlay.visible);
    // The same message again must find no action left, or whatever the player had asked for would
    // run twice.
    game::GameBus::Publish(nullptr, game::GameController::MSGServiceConnected);
    EXPECT_EQ(passed, 1);
    // With the connection up there is nothing to wait for: the action runs inside the call, so no
    // Pump is needed.
    check->PerformConnectionCheck();
    EXPECT_EQ(passed, 2) << "connected: at once";

    // Cancelled: the action is dropped.
    int other = 0;
    NetworkServiceManager::SetConnected(false);
    // Delays the login so that it is still unanswered when the attempt is cancelled.
    server->Faults().Set(backend::Fault::Delay, 1, 2);
    reconnection->TryToRecconnect([&] { ++other; });
    reconnection->StopConnectionAttempt();
    EXPECT_FALSE(overlay.visible);
    // Lets the late answer arrive after all; a login that succeeds after the cancel must not run
    // the dropped action.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(other, 0);
}

TEST_F(ConnectionTest, AHeadlessRunLogsInSavesSubmitsAndReadsTheBoard) {
    // Puts the original store back, then swaps in an empty one, so the run starts without anything
    // the fixture's controller has saved. After both steps previous holds the original again, as
    // TearDown expects.
    platform::Preferences::Install(std::move(previous));
    previous = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
    game::scene::HeadlessOptions options;
    options.assets = CATRUN_ASSETS_SOURCE_DIR;
    // A quarter of a minute, that is 15 seconds of play.
    options.minutes = 0.25;
    options.backend = Url();
    options.titleId = "local";
    const game::scene::HeadlessSummary up = game::scene::RunHeadless(options);
    EXPECT_TRUE(up.online);
    EXPECT_TRUE(up.connected);
    EXPECT_GT(up.bestScore, 0);
    EXPECT_GE(up.backendSucceeded, 5u) << "login, skins, data saved, score, avatar, board";
    EXPECT_EQ(up.backendFailed, 0u);
    EXPECT_EQ(up.leaderboardRows, 1);
    EXPECT_EQ(up.errors, 0u) << up.firstError;
    EXPECT_NE(up.ToJson().find("\"backend\":{\"connected\":true"), std::string::npos);

    // The backend stopped: the run plays on, offline.
    server->Stop();
    serverThread.join();
    const game::scene::HeadlessSummary down = game::scene::RunHeadless(options);
    EXPECT_FALSE(down.connected);
    // Both runs use the same options, so equal frames and an equal score show that play does not
    // depend on the backend's answers.
    EXPECT_EQ(down.frames, up.frames) << "every frame played";
    EXPECT_EQ(down.score, up.score);
    EXPECT_GE(down.backendFailed, 1u);
    // -1 marks a board that was not read, which keeps it apart from a count of rows.
    EXPECT_EQ(down.leaderboardRows, -1);
}

}  // namespace
