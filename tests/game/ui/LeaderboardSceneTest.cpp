// The leaderboard screen in the game's own main scene, against the local backend: the
// menu's button opens it, the rows come from a known board with each player's cat and the
// player's own row highlighted, back closes it; without a backend the connecting overlay
// closes and the offline page offers a retry.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../RunWorld.h"
#include "LocalBackend.h"
#include "data/LeaderboardInterface.h"
#include "data/NetworkServiceManager.h"
#include "data/ReconnectionManager.h"
#include "platform/net/OnlineServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "ui/LeaderboardRowInterface.h"
#include "ui/LeaderboardStatus.h"
#include "ui/MenuStateLogic.h"
#include "ui/ReconnectionOverlay.h"

namespace game::testing {
namespace {

class LeaderboardSceneTest : public RunWorld {
protected:
    void SetUp() override {
        RunWorld::SetUp();
        NetworkServiceManager::SetConnected(false);
    }
    void TearDown() override {
        RunWorld::TearDown();  // the scene first: its components may hold answers
        services.reset();
        if (server) {
            server->Stop();
            serverThread.join();
        }
        NetworkServiceManager::SetConnected(false);
    }

    void StartBackend() {
        server = std::make_unique<backend::LocalBackend>(
            backend::LocalBackendOptions{":memory:", "local"});
        ASSERT_TRUE(server->Error().empty()) << server->Error();
        port = server->Bind(0);
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server->Run(); });
    }
    // The scene with its online services (offline without a backend), up to the menu.
    void BuildOnline() {
        platform::OnlineSettings settings;
        if (server) {
            settings.backendUrl = "http://127.0.0.1:" + std::to_string(port);
            settings.titleId = "local";
        }
        services = std::make_unique<platform::OnlineServices>(settings);
        Build();
        services->AttachTo(*driver);
        Frames(1);
        CloseOverlays();
    }
    // Frames until `done` holds or a few seconds of real time pass (answers come from the
    // network).
    bool FramesUntil(const std::function<bool()>& done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    platform::GameObject& Find(const char* name) {
        platform::GameObject* o = world->FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    LeaderboardStatus& Status() {
        return *Find("LeaderboardWindow").GetComponent<LeaderboardStatus>();
    }
    std::vector<LeaderboardRowInterface*> Rows() {
        std::vector<LeaderboardRowInterface*> rows;
        for (platform::Transform* t : Find("LeaderboardRows").transform().Children())
            if (t->gameObject().ActiveSelf())
                rows.push_back(t->gameObject().GetComponent<LeaderboardRowInterface>());
        return rows;
    }
    std::string_view MenuPage() {
        return main.menu->gameObject().GetComponent<platform::StateMachine>()->CurrentStateName();
    }
    // The player's tap on the menu's round button in the header's corner.
    void TapLeaderboardButton() { Tap({270 + 196, 960 - 78}); }

    std::unique_ptr<backend::LocalBackend> server;
    int port = 0;
    std::thread serverThread;
    std::unique_ptr<platform::OnlineServices> services;
};

TEST_F(LeaderboardSceneTest, TheBoardShowsEachPlayersCatAndHighlightsTheOwnRow) {
    StartBackend();
    ASSERT_TRUE(server->Seed(R"({"PlayFabId":"A","DisplayName":"Whiskers","HighScore":3725,)"
                             R"("AvatarUrl":"{\"skin\":\"siamese_skin\",\"eyes\":\"eyes_2\"}"})"));
    ASSERT_TRUE(server->Seed(R"({"PlayFabId":"B","DisplayName":"Nora","HighScore":1,)"
                             R"("AvatarUrl":""})"));
    platform::Preferences::SetInt(GameController::kHighScoreKey, 42);  // unsent, from offline
    platform::Preferences::SetInt(GameController::kHighScoreUnsentKey, 1);
    BuildOnline();
    ASSERT_TRUE(FramesUntil([] { return NetworkServiceManager::IsConnected(); }));
    ASSERT_TRUE(FramesUntil([&] { return services->InFlight() == 0; })) << "the best time sent";

    TapLeaderboardButton();
    EXPECT_EQ(MenuPage(), "Leaderboard");
    EXPECT_TRUE(Find("LeaderboardWindow").ActiveInHierarchy());
    EXPECT_FALSE(Find("MainPage").ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return Status().View() == LeaderboardView::Rows; }));
    const std::vector<LeaderboardRowInterface*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u) << "two seeded players and the player's own time";
    EXPECT_EQ(rows[0]->PositionText->GetText(), "1");
    EXPECT_EQ(rows[0]->DisplayNameText->GetText(), "Whiskers");
    EXPECT_EQ(rows[0]->ScoreText->GetText(), "62:05");
    EXPECT_FALSE(rows[0]->Highlighted());
    ASSERT_TRUE(rows[0]->Skin->IsEnabled());
    EXPECT_EQ(rows[0]->Skin->sprite->name, "Cat/siamese_icon") << "that player's fur";
    ASSERT_TRUE(rows[0]->Eyes->IsEnabled());
    EXPECT_EQ(rows[0]->Eyes->sprite->name, "Cat/eyes_blue") << "that player's eyes, laid over";
    EXPECT_EQ(rows[1]->ScoreText->GetText(), "00:42");
    EXPECT_TRUE(rows[1]->Highlighted()) << "the player's own row";
    EXPECT_TRUE(rows[1]->Skin->IsEnabled()) << "the cosmetics submitted with the time";
    EXPECT_FALSE(rows[2]->Skin->IsEnabled()) << "no avatar text: no cat";
    EXPECT_FALSE(rows[2]->Highlighted());
    EXPECT_FALSE(Find("LeaderboardRetry").ActiveSelf());

    // Back: the main page again, and the board is closed for the next visit.
    Find("LeaderboardBack").GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(MenuPage(), "Main");
    EXPECT_FALSE(Find("LeaderboardWindow").ActiveSelf());
    EXPECT_FALSE(main.online.leaderboard->Showing());
    // Opened again: the rows are asked for anew and never doubled.
    TapLeaderboardButton();
    ASSERT_TRUE(FramesUntil([&] { return Status().View() == LeaderboardView::Rows; }));
    Frames(2);
    EXPECT_EQ(Rows().size(), 3u);
}

// Connected, but the board's requests fail: the screen says so and its retry asks again.
TEST_F(LeaderboardSceneTest, AFailedRequestIsShownAndRetried) {
    StartBackend();
    ASSERT_TRUE(server->Seed(R"({"PlayFabId":"A","DisplayName":"Whiskers","HighScore":30})"));
    BuildOnline();
    ASSERT_TRUE(FramesUntil([] { return NetworkServiceManager::IsConnected(); }));
    ASSERT_TRUE(FramesUntil([&] { return services->InFlight() == 0; }));
    server->Faults().Set(backend::Fault::ServerError, 2, 0);  // both requests of the showing
    TapLeaderboardButton();
    ASSERT_TRUE(FramesUntil([&] { return Status().View() == LeaderboardView::Failed; }));
    EXPECT_TRUE(Find("LeaderboardFailed").ActiveSelf());
    EXPECT_TRUE(Find("LeaderboardRetry").ActiveSelf());
    EXPECT_TRUE(Rows().empty());

    Find("LeaderboardRetry").GetComponent<platform::Button>()->onClick.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return Status().View() == LeaderboardView::Rows; }));
    EXPECT_FALSE(Find("LeaderboardFailed").ActiveSelf());
    EXPECT_FALSE(Find("LeaderboardRetry").ActiveSelf());
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->DisplayNameText->GetText(), "Whiskers");
}

TEST_F(LeaderboardSceneTest, OfflineTheOverlayClosesAndTheScreenOffersARetry) {
    BuildOnline();  // no backend at all
    auto* overlay = world->FindByName("ReconnectionCanvas")->GetComponent<ReconnectionOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(main.online.reconnection->ReconnectionUI, overlay);
    EXPECT_GT(overlay->gameObject().GetComponent<platform::Canvas>()->sortingOrder,
              Find("Canvas").GetComponent<platform::Canvas>()->sortingOrder)
        << "drawn over every screen";
    platform::LogCapture log;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (attempt == 1)
            TapLeaderboardButton();
        else
            Find("LeaderboardRetry").GetComponent<platform::Button>()->onClick.Invoke();
        EXPECT_EQ(MenuPage(), "Leaderboard");
        ASSERT_TRUE(FramesUntil([&] { return !overlay->Visible(); }, 2.0));
        Frames(1);
        EXPECT_EQ(log.CountContaining("Reconnection failed; the overlay closes"),
                  static_cast<std::size_t>(attempt))
            << "each attempt shows the overlay, and a failed one closes it";
        EXPECT_EQ(Status().View(), LeaderboardView::Offline);
        EXPECT_TRUE(Find("LeaderboardOffline").ActiveSelf());
        EXPECT_TRUE(Find("LeaderboardRetry").ActiveSelf());
        EXPECT_FALSE(Find("LeaderboardColumns").ActiveSelf());
        EXPECT_TRUE(Rows().empty());
    }
    // The game is still playable from here: back, then play.
    Find("LeaderboardBack").GetComponent<platform::Button>()->onClick.Invoke();
    WaitOutPlayGuard();
    Tap();
    EXPECT_EQ(main.playingStates->CurrentStateName(), "Idle");
}

}  // namespace
}  // namespace game::testing
