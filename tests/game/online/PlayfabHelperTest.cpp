// The backend client's calls against the local backend: each answer reaches its callback
// and message on the main thread, and each fault of the fault mode fails (or is retried)
// with a clear log line while the next call works again.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LocalBackendFixture.h"
#include "core/GameBus.h"
#include "data/PlayfabHelper.h"
#include "platform/log/Log.h"

namespace {

using game::GameBus;
using game::GetLeaderboardResult;
using game::PlayfabHelper;

// The fixture builds a new in-memory backend for each test, so accounts, coins and boards start
// empty, while PlayfabHelper is called through static methods. LogIn, ReadBoard and Lines turn its
// callbacks and log lines into plain values a test can compare.
class PlayfabHelperTest : public test::LocalBackendFixture {
protected:
    // Logs in with a fresh custom id; the backend player id.
    std::string LogIn(const std::string& customId = "install-1") {
        // The id must be stored first: LoginWithCustomId takes only a callback and has no
        // parameter for it.
        PlayfabHelper::SetCustomId(customId);
        // Empty until the callback runs, so a failed login can be told from one not answered yet.
        std::optional<bool> ok;
        std::string id;
        PlayfabHelper::LoginWithCustomId([&](bool result, bool, const std::string& playfabId) {
            EXPECT_TRUE(OnMainThread());
            ok = result;
            id = playfabId;
        });
        // EXPECT and not ASSERT, because gtest's ASSERT macros leave the function without a value
        // and this one returns the id. For the same reason value_or turns a missing answer into a
        // failed check instead of reading an empty optional.
        EXPECT_TRUE(Pump([&] { return ok.has_value(); }));
        EXPECT_TRUE(ok.value_or(false));
        return id;
    }

    // One leaderboard read; nullopt when it failed.
    std::optional<GetLeaderboardResult> ReadBoard() {
        std::optional<bool> ok;
        GetLeaderboardResult rows;
        PlayfabHelper::GetLeaderboard(
            "HighScore", 0, 10, [&](bool result, const GetLeaderboardResult* data) {
                EXPECT_TRUE(OnMainThread()) << "callbacks run on the main thread only";
                ok = result;
                // Data is passed exactly when the call succeeded, so the null check below is also
                // the success check.
                EXPECT_EQ(result, data != nullptr);
                if (data != nullptr)
                    rows = *data;
            });
        EXPECT_TRUE(Pump([&] { return ok.has_value(); })) << "every call is answered";
        // A failed call and one that never answered both become nullopt; the second has already
        // failed the test at the Pump above.
        if (!ok.value_or(false))
            return std::nullopt;
        return rows;
    }

    // Lines at a level that are exactly this text.
    std::size_t Lines(platform::LogLevel level, std::string_view text) const {
        // Counting, where log.Contains only searches, lets a test tell one report from two. Lines
        // are not cleared between the steps of a test, so a count covers everything logged so far.
        std::size_t n = 0;
        for (const std::string& t : log.Texts(level))
            n += t == text ? 1 : 0;
        return n;
    }

    platform::LogCapture log;
};

// Logs in twice as one install and once as another: only the first login of an id may report a new
// account, and the player id must stay the same for the same custom id.
TEST_F(PlayfabHelperTest, LoginPublishesItsResultAndKeepsTheAccountOfTheInstall) {
    std::vector<game::LoginResult> published;
    auto sub = GameBus::SubscribeTo(PlayfabHelper::MSGPlayfabLoginSuccessful,
                                    [&](const game::BaseMessage& m) {
                                        // The message comes from a static helper, so there is no
                                        // component to name as its sender.
                                        EXPECT_EQ(m.sender, nullptr);
                                        if (const auto* r = m.DataAs<game::LoginResult>())
                                            published.push_back(*r);
                                    });
    PlayfabHelper::SetCustomId("install-A");
    std::vector<std::pair<bool, std::string>> answers;
    // The second login waits for the first answer. Sent together, either one could be the login
    // that creates the account, and answers[0] would prove nothing.
    for (int i = 0; i < 2; ++i) {
        PlayfabHelper::LoginWithCustomId([&](bool ok, bool created, const std::string& id) {
            answers.emplace_back(created, id);
            EXPECT_TRUE(ok);
        });
        ASSERT_TRUE(Pump([&] { return answers.size() == static_cast<std::size_t>(i + 1); }));
    }
    EXPECT_TRUE(answers[0].first) << "the first login creates the account";
    EXPECT_FALSE(answers[1].first);
    EXPECT_EQ(answers[0].second, answers[1].second);
    // Nothing is pumped between the last callback and this check, so the message has to go out no
    // later than the Update that runs the callback.
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].PlayFabId, answers[0].second);
    EXPECT_TRUE(log.Contains("Login successfull! ID = " + answers[0].second));

    PlayfabHelper::SetCustomId("install-B");
    EXPECT_NE(LogIn("install-B"), answers[0].second) << "another install is another player";
}

TEST_F(PlayfabHelperTest, WithoutATitleIdTheLoginsFailAtOnceInsteadOfNeverAnswering) {
    MakeClient("");
    int failures = 0;
    // A failure adds 1 and a success 100, so 4 can only mean four failures; three failures and one
    // success would give 103.
    const auto failed = [&](bool ok, bool, const std::string&) { failures += ok ? 100 : 1; };
    PlayfabHelper::LoginWithAndroid(failed, "code");
    PlayfabHelper::LoginWithFacebook(failed, "token");
    PlayfabHelper::LoginWithCustomId(failed);
    PlayfabHelper::UpdateUserDisplayName([&](bool ok) { failures += ok ? 100 : 1; }, "Tom");
    // There is no Pump before this check: the callbacks have to run inside the calls themselves.
    EXPECT_EQ(failures, 4) << "called back at once, with the failure";
    EXPECT_EQ(Lines(platform::LogLevel::Error, "Playfab TitleID is not set!!!"), 4u);
    EXPECT_EQ(client->InFlight(), 0u) << "nothing was sent";
}

// The steps share one account and build on each other, so their order matters: 150 + 5 coins less
// the 100 paid for red_skin leave the 55 that the inventory shows, and the granted eyes_1 costs
// nothing.
TEST_F(PlayfabHelperTest, EachCallAnswersWithItsValues) {
    LogIn();
    // User data: a missing key reads as "", a stored one as its text.
    std::vector<std::pair<bool, std::string>> skins;
    PlayfabHelper::GetUserData("Skins",
                               [&](bool ok, const std::string& v) { skins.emplace_back(ok, v); });
    ASSERT_TRUE(Pump([&] { return skins.size() == 1; }));
    EXPECT_EQ(skins[0], std::make_pair(true, std::string()));
    PlayfabHelper::SetUserTitleData("Skins", R"({"skin":"red_skin"})");
    // SetUserTitleData is given no callback, so the test waits until nothing is in flight. Reading
    // before that could still return the old value.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("UpdateDataSuccess"));
    PlayfabHelper::GetUserData("Skins",
                               [&](bool ok, const std::string& v) { skins.emplace_back(ok, v); });
    ASSERT_TRUE(Pump([&] { return skins.size() == 2; }));
    EXPECT_EQ(skins[1], std::make_pair(true, std::string(R"({"skin":"red_skin"})")));

    // Coins: the new balance on success.
    std::vector<std::pair<bool, int>> coins;
    PlayfabHelper::AddCoins(150, [&](bool ok, int v) { coins.emplace_back(ok, v); });
    ASSERT_TRUE(Pump([&] { return coins.size() == 1; }));
    EXPECT_EQ(coins[0], std::make_pair(true, 150));
    // Without a callback the new balance, 150 + 5, can be seen only in the log line.
    PlayfabHelper::AddCoins(5);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log.Contains("coins gain successfull. Curent coins balance = 155"));

    // Purchases and gifts, then the inventory and the catalogue with their messages.
    std::vector<std::pair<bool, std::string>> grants;
    PlayfabHelper::GrantItem("eyes_1",
                             [&](bool ok, const std::string& id) { grants.emplace_back(ok, id); });
    std::optional<bool> wrongPrice, bought;
    // The price offered has to match. Both purchases are sent without waiting for each other, and
    // 155 coins cover either, so the 99 is refused for its price and not for lack of coins.
    PlayfabHelper::PurchaseItem("red_skin", 99, [&](bool ok) { wrongPrice = ok; });
    PlayfabHelper::PurchaseItem("red_skin", 100, [&](bool ok) { bought = ok; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(grants, (std::vector<std::pair<bool, std::string>>{{true, "eyes_1"}}));
    EXPECT_EQ(wrongPrice, false);
    EXPECT_EQ(bought, true);
    std::vector<game::GetUserInventoryResult> inventories;
    std::vector<game::GetCatalogItemsResult> catalogs;
    // Both subscriptions are made before the two reads below, so each list must end up with
    // exactly one message.
    auto inv = GameBus::SubscribeTo(
        PlayfabHelper::MSGPlayfabInventoryAquired, [&](const game::BaseMessage& m) {
            if (const auto* r = m.DataAs<game::GetUserInventoryResult>())
                inventories.push_back(*r);
        });
    auto store = GameBus::SubscribeTo(
        PlayfabHelper::MSGPlayfabStoreAquired, [&](const game::BaseMessage& m) {
            if (const auto* r = m.DataAs<game::GetCatalogItemsResult>())
                catalogs.push_back(*r);
        });
    std::optional<bool> inventoryOk, storeOk;
    PlayfabHelper::GetInventory([&](bool ok) { inventoryOk = ok; });
    PlayfabHelper::GetStore([&](bool ok) { storeOk = ok; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(inventoryOk, true);
    EXPECT_EQ(storeOk, true);
    ASSERT_EQ(inventories.size(), 1u);
    ASSERT_EQ(inventories[0].Inventory.size(), 2u);
    std::vector<std::string> items;  // sent together: either order
    for (const auto& item : inventories[0].Inventory)
        items.push_back(item.ItemId);
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"eyes_1", "red_skin"}));
    EXPECT_EQ(inventories[0].VirtualCurrency.at("CN"), 55);
    ASSERT_EQ(catalogs.size(), 1u);
    EXPECT_FALSE(catalogs[0].Catalog.empty());

    // The best time and its avatar text; a lower time never replaces it ("Max").
    PlayfabHelper::UpdateHightScore(90,
                                    R"({"skin":"red_skin","eyes":"eyes_1","run":"","boom":""})");
    ASSERT_TRUE(Settle());
    // The score and the avatar text are separate requests and only the score keeps its maximum:
    // after 90 and then 40 the board shows 90 with the second avatar text. The Settle before this
    // call fixes the order; with both calls in flight, either avatar could be the last one
    // written.
    PlayfabHelper::UpdateHightScore(40, R"({"skin":"red_skin"})");
    ASSERT_TRUE(Settle());
    // The lower score is accepted and logged as a success too, although the stored value stays at
    // 90.
    EXPECT_EQ(Lines(platform::LogLevel::Info, "HighScoreUpdateSuccessFul"), 2u);
    EXPECT_EQ(Lines(platform::LogLevel::Info, "AvatarUrlUpdateSuccessFul"), 2u);
    const auto board = ReadBoard();
    ASSERT_TRUE(board.has_value());
    // One row, because this test's backend knows a single player; positions count from 0.
    ASSERT_EQ(board->Leaderboard.size(), 1u);
    EXPECT_EQ(board->Leaderboard[0].StatValue, 90);
    EXPECT_EQ(board->Leaderboard[0].Position, 0);
    EXPECT_EQ(board->Leaderboard[0].Profile.AvatarUrl, R"({"skin":"red_skin"})");

    std::optional<bool> renamed, tooShort;
    PlayfabHelper::UpdateUserDisplayName([&](bool ok) { renamed = ok; }, "Tom Cat");
    PlayfabHelper::UpdateUserDisplayName([&](bool ok) { tooShort = ok; }, "T");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(renamed, true);
    EXPECT_EQ(tooShort, false);
    // Covers the whole test: each success above came at the first attempt.
    EXPECT_EQ(client->Stats().retried, 0u);
}

TEST_F(PlayfabHelperTest, FailuresCallBackWithTheirFailureValuesAndLogThreeLines) {
    // Not logged in: every session call fails.
    std::vector<std::pair<bool, int>> coins;
    // No LogIn here, so there is no session. On failure the callback gets the 50 that was asked
    // for, which is not a balance.
    PlayfabHelper::AddCoins(50, [&](bool ok, int v) { coins.emplace_back(ok, v); });
    std::optional<std::string> skins;
    // The lambda keeps the text only on failure and stores "ok" on success, so one comparison
    // checks both the result and the text that came with it.
    PlayfabHelper::GetUserData("Skins",
                               [&](bool ok, const std::string& v) { skins = ok ? "ok" : v; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(coins, (std::vector<std::pair<bool, int>>{{false, 50}}));
    EXPECT_EQ(skins, "");
    // Two calls failed, so each fixed line appears twice; the line that carries the error itself
    // is matched by its code.
    EXPECT_EQ(Lines(platform::LogLevel::Warning, "Something went wrong with API call."), 2u);
    EXPECT_EQ(Lines(platform::LogLevel::Error, "Here's some debug information:"), 2u);
    EXPECT_TRUE(log.Contains("NotAuthenticated (1074)"));

    // The statistic fails (no session), the avatar is still sent.
    int avatarsSent = 0;
    // The sender is static state of the helper and would outlive a test, so it is reset here
    // instead of relying on what ran before.
    PlayfabHelper::SetHighScoreSender({});
    std::optional<bool> statistic;
    EXPECT_TRUE(PlayfabHelper::UpdateHightScore(10, "{}", [&](bool ok) { statistic = ok; }));
    // Read before any Update, while the requests still count as in flight; after Settle it would
    // be 0. If the avatar waited for the statistic's answer, this would be 1.
    avatarsSent = static_cast<int>(client->InFlight());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(statistic, false);
    EXPECT_EQ(avatarsSent, 2) << "both requests went out without waiting";
}

// One fault, how it is set and the error it must produce; the name also becomes the suffix of the
// test's name.
struct FaultCase {
    const char* name;
    backend::Fault fault;
    // Passed on to Faults().Set; of the cases below only the delay uses a value other than 0.
    int seconds;
    const char* logged;  // part of the error report
};

// Deriving keeps LogIn, ReadBoard and the log for the TEST_P below. The TEST_F tests of the base
// are not run again for each parameter, since gtest ties them to their own fixture.
class FaultModeTest : public PlayfabHelperTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultModeTest, AFailingCallLeavesTheClientUsable) {
    const FaultCase& c = GetParam();
    LogIn();
    // Puts one row on the board, so that the read after the fault has something to show; an empty
    // board would not prove that real data came back.
    PlayfabHelper::UpdateHightScore(30, "{}");
    ASSERT_TRUE(Settle());
    // Set only after the login and the score have gone through, and for one request: the first
    // read below uses it up and the second meets a healthy backend.
    server->Faults().Set(c.fault, 1, c.seconds);
    EXPECT_FALSE(ReadBoard().has_value()) << c.name;
    EXPECT_TRUE(log.Contains("Something went wrong with API call."));
    EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    const auto again = ReadBoard();
    ASSERT_TRUE(again.has_value()) << "the next call works";
    EXPECT_EQ(again->Leaderboard.size(), 1u);
    // These faults go straight to the caller, unlike throttling and an expired session, which the
    // client retries.
    EXPECT_EQ(client->Stats().retried, 0u) << "nothing is retried on its own";
}

// The delay of 4 s is longer than the client's limit of 2500 ms, so the client gives up first, and
// still well within the 5 s that Pump waits.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultModeTest,
    ::testing::Values(FaultCase{"delay", backend::Fault::Delay, 4, "ConnectionTimeout (2)"},
                      FaultCase{"5xx", backend::Fault::ServerError, 0,
                                "HTTP 503 ServiceUnavailable"},
                      FaultCase{"malformed", backend::Fault::Malformed, 0, "MalformedAnswer (5)"},
                      FaultCase{"drop", backend::Fault::Drop, 0, "SocketError (4)"}),
    [](const auto& info) {
        // The std::string makes this compare text; == on two char pointers would compare
        // addresses.
        return std::string(info.param.name == std::string("5xx") ? "ServerError" : info.param.name);
    });

TEST_F(PlayfabHelperTest, AThrottledCallWaitsTheTimeGivenThenSucceeds) {
    LogIn();
    server->Faults().Set(backend::Fault::Throttle, 1, 1);
    // Taken before the request is sent, so the time measured includes the wait before the retry.
    const auto start = std::chrono::steady_clock::now();
    const auto board = ReadBoard();
    EXPECT_TRUE(board.has_value());
    // Slightly under the full second, so that small timer differences do not fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(950))
        << "it waited the second the backend asked for";
    EXPECT_EQ(client->Stats().retried, 1u);
    EXPECT_TRUE(log.Contains("throttled; retrying in 1 s"));

    // Throttled for good: after the bounded retries the call fails with the 429.
    server->Faults().Set(backend::Fault::Throttle, 10, 0);
    // The throttling now outlasts the retries, and a wait of 0 s keeps them short enough for Pump.
    // The caller sees one failure, not one for each attempt.
    EXPECT_FALSE(ReadBoard().has_value());
    EXPECT_TRUE(log.Contains("APIClientRequestRateLimitExceeded (1199)"));
    server->Faults().Set(backend::Fault::None, 0, 0);
}

TEST_F(PlayfabHelperTest, AnExpiredSessionLogsInAgainAndRetriesOnce) {
    LogIn();
    server->Faults().Set(backend::Fault::Expired, 1, 0);
    EXPECT_TRUE(ReadBoard().has_value());
    // The caller sees only the success. The new login is not counted as a retry; the repeated
    // GetLeaderboard is.
    EXPECT_EQ(client->Stats().retried, 1u);
    EXPECT_TRUE(
        log.Contains("Backend session expired; logging in again before retrying GetLeaderboard"));
    // This must be the default id of LogIn. If that id changes and this text does not, the search
    // finds nothing whatever is logged.
    for (const platform::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find("install-1"), std::string::npos)
            << "the credential is never logged";
}

TEST_F(PlayfabHelperTest, RequestsInFlightAreBounded) {
    LogIn();
    int answered = 0, refused = 0;
    // No Update runs inside the loop, so no answer is delivered and the requests pile up to the
    // limit. The 40 must stay above kMaxInFlight, or there is nothing to refuse.
    for (int i = 0; i < 40; ++i) {
        client->Call("GetUserData", "{}", platform::BackendAuth::Session,
                     [&](platform::BackendResponse r) {
                         // Refused calls are called back as well, so answered reaches 40 whether
                         // or not a request was sent.
                         ++answered;
                         refused += r.error.errorCode == platform::BackendError::kNotSent ? 1 : 0;
                     });
    }
    ASSERT_TRUE(Pump([&] { return answered == 40; }));
    EXPECT_EQ(refused, 40 - static_cast<int>(platform::CurlTransport::kMaxInFlight))
        << "the rest were refused, not sent";
}

}  // namespace

namespace {

// The server's own stop is lost when it comes before its loop has started; a quick test's
// tear-down (stop right after the serving thread starts) then waited for ever.
TEST(LocalBackendStop, EndsTheServingThreadWhenItComesBeforeOrJustAfterTheStart) {
    // Whether the stop or the loop comes first depends on thread scheduling, so one round would
    // prove little.
    for (int i = 0; i < 50; ++i) {
        backend::LocalBackend server(backend::LocalBackendOptions{":memory:", "local"});
        // Checked before the thread exists: leaving the test with a joinable std::thread would
        // terminate the process.
        ASSERT_GT(server.Bind(0), 0);
        std::thread serving([&] { server.Run(); });
        // Every other round gives the serving thread a chance to get ahead, so that the stop falls
        // on both sides of the start.
        if (i % 2 == 0)
            std::this_thread::yield();
        server.Stop();
        // This join is the real check: it returns only if Run ended, and a lost stop would hang
        // here.
        serving.join();
    }
    // The same order without a race: one thread, with the stop certain to come before the run.
    backend::LocalBackend stoppedFirst(backend::LocalBackendOptions{":memory:", "local"});
    ASSERT_GT(stoppedFirst.Bind(0), 0);
    stoppedFirst.Stop();
    stoppedFirst.Run();  // returns at once: it was stopped before it began
}

}  // namespace
