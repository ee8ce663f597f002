/*
 * Tests the process-wide quit and pause notices, the saving of preferences that hangs on them, and
 * the typed store of shared assets. Quit subscribers run at most once, either directly from Quit
 * or from PollSignals after a signal asked for it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/app/SharedAssets.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"

namespace platform {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Application and Preferences are reached through static functions and outlive a test, so both
    // are cleared to keep one test from affecting the next.
    void TearDown() override {
        Application::ResetForTesting();
        Preferences::Install(nullptr);
    }
};

TEST_F(ApplicationTest, QuitNoticeIsDeliveredOnceEvenWhenASubscriberThrows) {
    LogCapture log;
    int calls = 0;
    // Registered first on purpose: the counter below is only reached if the exception is caught
    // for each subscriber separately.
    Application::OnQuit([] { throw std::runtime_error("bad subscriber"); });
    Application::OnQuit([&] { ++calls; });
    // Adds 100 so that a failed removal would show up as 101 instead of 1.
    const auto removed = Application::OnQuit([&] { calls += 100; });
    Application::RemoveQuitSubscriber(removed);
    Application::Quit();
    Application::Quit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(log.CountContaining("bad subscriber"), 1u);
}

TEST_F(ApplicationTest, ASignalledQuitIsDeliveredOnTheNextPoll) {
    int calls = 0;
    Application::OnQuit([&] { ++calls; });
    // Only records the request; subscribers run later, inside PollSignals.
    Application::RequestQuitFromSignal();
    EXPECT_EQ(calls, 0);
    Application::PollSignals();
    EXPECT_EQ(calls, 1);
}

TEST_F(ApplicationTest, QuitAndPauseFlushThePreferences) {
    const auto dir = std::filesystem::temp_directory_path() / "catrun-app-test";
    // Clears what an interrupted earlier run may have left, since old values would spoil the
    // checks.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.db";
    Preferences::Install(SqlitePreferences::Open(file));
    Preferences::FlushOnQuitAndPause();
    Preferences::FlushOnQuitAndPause();  // idempotent

    Preferences::SetInt("coins", 12);
    Application::NotifyPause(true);
    // Set after the pause flush, so only the quit flush can have saved it.
    Preferences::SetInt("level", 3);
    Application::Quit();
    Preferences::SetInt("after", 1);  // written after the quit notice: not saved

    // Opening the file again replaces the store in use, so the reads below see what reached the
    // disk and not values still in memory.
    Preferences::Install(SqlitePreferences::Open(file));
    EXPECT_EQ(Preferences::GetInt("coins"), 12);
    EXPECT_EQ(Preferences::GetInt("level"), 3);
    EXPECT_FALSE(Preferences::HasKey("after"));
    std::filesystem::remove_all(dir);
}

TEST(SharedAssetsTest, TypedLookupByName) {
    LogCapture log;
    SharedAssets assets;
    assets.Set("Coins", std::make_shared<int>(5));
    EXPECT_EQ(*assets.Get<int>("Coins"), 5);
    EXPECT_EQ(assets.Get<float>("Coins"), nullptr);
    EXPECT_EQ(assets.Get<int>("Level"), nullptr);
    // One line for the wrong type and one for the missing name; the successful lookup logs
    // nothing.
    EXPECT_EQ(log.Lines().size(), 2u);
    auto level = assets.GetOrCreate<int>("Level");
    *level = 7;
    EXPECT_EQ(*assets.Get<int>("Level"), 7) << "shared by reference";
    // The name now exists, so the same object comes back and the 7 is not replaced by a new value.
    EXPECT_EQ(assets.GetOrCreate<int>("Level"), level);
}

}  // namespace
}  // namespace platform
