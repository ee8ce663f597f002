// The analytics proxy's fan-out and run context, and the engine provider's JSON lines.

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>
#include "analytics/AnalyticsProxy.h"
#include "analytics/FacebookAnalyticsProvider.h"
#include "core/IntValue.h"
#include "platform/app/Application.h"
#include "platform/json/JsonDocument.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/services/AnalyticsService.h"

namespace {

using game::AcquisitionType;
using game::AnalyticsData;

// Test double that turns each callback it overrides into one short string, so a test can compare
// whole calls as text; callbacks it doesn't override leave no trace here.
struct Recorder : game::IAnalyticsProvider {
    std::vector<std::string> events;
    AnalyticsData last;
    bool fail = false;
    void Note(std::string e, const AnalyticsData* data) {
        events.push_back(std::move(e));
        // Null data resets the copy to empty, so values from an earlier event can't satisfy a
        // later check.
        last = data != nullptr ? *data : AnalyticsData{};
        // Throws only after recording, so a failing recorder still proves that it was called.
        if (fail)
            throw std::runtime_error("service down");
    }
    void GameStarted() override { Note("start", nullptr); }
    void CompletedTutorial(float attempts) override {
        // The cast keeps the text at "tutorial 3"; to_string on the float would give "tutorial
        // 3.000000".
        Note("tutorial " + std::to_string(static_cast<int>(attempts)), nullptr);
    }
    void SessionEnded(std::string_view, int, const AnalyticsData* d) override { Note("ended", d); }
    void CatCollided(std::string_view room, int, const AnalyticsData* d) override {
        Note("hit " + std::string(room), d);
    }
    void ItemAcquired(AcquisitionType, std::string_view c, int amount, std::string_view item,
                      const AnalyticsData* d) override {
        Note("acquired " + std::string(c) + " " + std::to_string(amount) + " " + std::string(item),
             d);
    }
};

class AnalyticsProxyTest : public ::testing::Test {
protected:
    // The log file is set before the start phase runs, so the "game_start" line lands in it.
    // Recorders are added later by the tests and miss that event.
    void SetUp() override {
        platform::Application::ResetForTesting();
        // Process id and test name keep tests running in parallel from sharing a file.
        file = std::filesystem::temp_directory_path() /
               ("catrun-analytics-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
        std::filesystem::remove(file);
        platform::AnalyticsService::Current().SetFile(file);
        proxy = &scene.CreateObject("AnalyticsProxy").AddComponent<game::AnalyticsProxy>();
        coins.useConstant = false;
        proxy->coins = &coins;
        scene.RunStartPhase();
    }
    void TearDown() override {
        // The service lets go of the path before the file is deleted.
        platform::AnalyticsService::Current().SetFile({});
        std::filesystem::remove(file);
        platform::Application::ResetForTesting();
    }
    // A file that can't be opened gives an empty list, which the callers' size check then reports.
    std::vector<std::string> Lines() const {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    std::filesystem::path file;
    platform::Scene scene;
    game::IntValue coins;
    // Not owned: the component belongs to an object in the scene.
    game::AnalyticsProxy* proxy = nullptr;
};

// The failing recorder is registered first, so an exception that escaped the loop would keep the
// working one from hearing the event.
TEST_F(AnalyticsProxyTest, EveryProviderHearsEveryEventEvenWhenOneFails) {
    Recorder failing, working;
    failing.fail = true;
    proxy->AddProvider(&failing);
    proxy->AddProvider(&working);
    platform::LogCapture log;
    proxy->ItemAcquired(AcquisitionType::Soft, "run", 12, "coins");
    EXPECT_EQ(failing.events, std::vector<std::string>{"acquired run 12 coins"});
    EXPECT_EQ(working.events, std::vector<std::string>{"acquired run 12 coins"});
    EXPECT_TRUE(log.Contains("Analytics provider failed on ItemAcquired: service down"));

    // The social network's provider adds its keys to its own copy only.
    game::FacebookAnalyticsProvider facebook;
    // The social provider now goes before the recorder, so a key written into shared data would
    // show up in the recorder's copy.
    proxy->RemoveProvider(&failing);
    proxy->RemoveProvider(&working);
    proxy->AddProvider(&facebook);
    proxy->AddProvider(&working);
    proxy->LevelName = "Kitchen";
    proxy->OnCatHit(nullptr);
    EXPECT_EQ(working.events.back(), "hit Kitchen");
    // "room" must not leak across, while "score", part of the common data, must still arrive.
    EXPECT_EQ(working.last.count("room"), 0u);
    EXPECT_EQ(working.last.count("score"), 1u);
}

// With Score at 3, the coin changes count as differences: 10 to 25 adds 15, 25 to 20 takes 5 away,
// leaving 10. The first 10 came before the run and stays out.
TEST_F(AnalyticsProxyTest, CoinsCountOnlyDuringARunAndTheSessionEndReportsThem) {
    Recorder r;
    proxy->AddProvider(&r);
    coins.SetValue(10);  // before a run: not counted
    proxy->Score = 3.0f;
    coins.SetValue(25);
    coins.SetValue(20);
    EXPECT_EQ(proxy->CoinsPerSession, 10);
    proxy->AttemptsPerSession = 3;
    proxy->CompletedTutorial();
    EXPECT_EQ(r.events.back(), "tutorial 3");
    // The recorder has no override for ads, so this event is checked only through the file.
    proxy->AdEvent(game::AdEventType::Complete, true, "coins_offer");
    // Quitting delivers the session end before it returns, as the next line relies on.
    platform::Application::Quit();
    ASSERT_EQ(r.events.back(), "ended");
    // at() and get<int> throw on a missing key or another type, so the stored type is tested too.
    EXPECT_EQ(std::get<int>(r.last.at("attempts")), 3);
    EXPECT_EQ(std::get<int>(r.last.at("coins")), 10);
    EXPECT_GE(std::get<double>(r.last.at("session_duration")), 0.0);

    // The engine provider wrote one JSON line per event, starting with "game_start".
    const std::vector<std::string> lines = Lines();
    // Must stop the test on a mismatch: the names array and the fixed indices 2 and 3 below need
    // exactly four lines.
    ASSERT_EQ(lines.size(), 4u);
    const char* names[] = {"game_start", "tutorial_complete", "ad_complete", "game_over"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto doc = platform::JsonDocument::Parse(lines[i]);
        ASSERT_TRUE(doc.Ok()) << lines[i];
        EXPECT_EQ(doc.Root().Find("event").GetString().value_or(""), names[i]);
    }
    const auto ad = platform::JsonDocument::Parse(lines[2]);
    EXPECT_EQ(ad.Root().Find("params").Find("placement").GetString().value_or(""), "coins_offer");
    const auto over = platform::JsonDocument::Parse(lines[3]);
    // The fallback -1 can't equal 3, so a missing field fails the check.
    EXPECT_EQ(over.Root().Find("params").Find("attempts").GetInt64().value_or(-1), 3);
}

}  // namespace
