// A whole headless session whose backend fails every call (the local backend's fault mode,
// then the backend stopped): every frame is played, the failed calls are counted in the
// summary apart from the game's own errors, and the run is not reported as failed. An
// error of the game itself still fails the run.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "LocalBackendFixture.h"
#include "data/NetworkServiceManager.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "scene/main/HeadlessRun.h"

namespace {

using game::scene::HeadlessSummary;

struct Report {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Report ReportOf(const HeadlessSummary& summary) {
    std::ostringstream out, err;
    Report r;
    r.exitCode = game::scene::ReportHeadlessRun(summary, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

class OfflineSessionTest : public test::LocalBackendFixture {
protected:
    void SetUp() override {
        LocalBackendFixture::SetUp();
        game::NetworkServiceManager::SetConnected(false);
        previous = platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        options.assets = CATRUN_ASSETS_SOURCE_DIR;
        options.minutes = 0.1;
        options.backend = Url();
        options.titleId = "local";
    }
    void TearDown() override {
        game::NetworkServiceManager::SetConnected(false);
        platform::Preferences::Install(std::move(previous));
        LocalBackendFixture::TearDown();
    }

    // Every frame played, offline, the failures counted apart, and a run that did not fail.
    void ExpectSoundOfflineSession(const HeadlessSummary& s) {
        EXPECT_EQ(s.frames, 360u) << "every frame played";
        EXPECT_TRUE(s.online);
        EXPECT_FALSE(s.connected);
        EXPECT_GE(s.backendFailed, 1u) << "the login at least";
        EXPECT_EQ(s.backendSucceeded, 0u);
        EXPECT_EQ(s.backendErrorLines, 2 * s.backendFailed) << "two error lines a failed call";
        EXPECT_FALSE(s.firstBackendFailure.empty());
        EXPECT_EQ(s.errors, 0u) << s.firstError;
        EXPECT_EQ(s.leaderboardRows, -1) << "not read offline";
        const Report r = ReportOf(s);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(std::to_string(s.backendFailed) + " backend call(s) failed ("),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("the first: " + s.firstBackendFailure), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("not connected to the backend: the session played offline"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("error(s) logged"), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("\"errors\":0,"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("\"failed\":" + std::to_string(s.backendFailed) +
                             ",\"retried\":0,"
                             "\"errorLines\":" +
                             std::to_string(s.backendErrorLines)),
                  std::string::npos)
            << r.out;
    }

    game::scene::HeadlessOptions options;
    std::unique_ptr<platform::PreferencesStore> previous;
};

TEST_F(OfflineSessionTest, ABackendFailingEveryCallLeavesASoundSession) {
    struct Case {
        const char* name;
        backend::Fault fault;
        const char* report;  // in the first failure's error report
    };
    const Case cases[] = {{"5xx", backend::Fault::ServerError, "HTTP 5"},
                          {"malformed", backend::Fault::Malformed, "MalformedAnswer"},
                          {"drop", backend::Fault::Drop, "SocketError"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->Faults().Set(c.fault, 1000, 0);
        const HeadlessSummary s = game::scene::RunHeadless(options);
        ExpectSoundOfflineSession(s);
        EXPECT_NE(s.firstBackendFailure.find(c.report), std::string::npos) << s.firstBackendFailure;
    }

    // The backend stopped altogether.
    server->Stop();
    serverThread.join();
    ExpectSoundOfflineSession(game::scene::RunHeadless(options));
}

// The exit code judges the game, not the network: a game error fails the run whether or
// not the backend answered, and failed calls alone do not.
TEST(HeadlessReportTest, FailedBackendCallsAreCountedButDoNotFailTheRun) {
    struct Case {
        const char* name;
        std::size_t errors;
        std::uint64_t failed;
        bool connected;
        int interruptedBy;
        int exitCode;
        bool offlineLine;
    };
    const Case cases[] = {
        {"clean online session", 0, 0, true, 0, 0, false},
        {"failed calls, connected", 0, 3, true, 0, 0, false},
        {"offline session", 0, 1, false, 0, 0, true},
        {"a game error offline", 1, 1, false, 0, 1, true},
        {"a game error online", 2, 0, true, 0, 1, false},
        {"interrupted offline", 0, 1, false, 15, 128 + 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessSummary s;
        s.online = true;
        s.errors = c.errors;
        s.firstError = c.errors > 0 ? "the game broke" : "";
        s.connected = c.connected;
        s.backendFailed = c.failed;
        s.backendErrorLines = 2 * c.failed;
        s.firstBackendFailure = c.failed > 0 ? "HTTP 503: ServiceUnavailable" : "";
        s.interruptedBy = c.interruptedBy;
        const Report r = ReportOf(s);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.err.find("error(s) logged, the first: the game broke") != std::string::npos,
                  c.errors > 0)
            << r.err;
        EXPECT_EQ(r.err.find("backend call(s) failed") != std::string::npos, c.failed > 0) << r.err;
        EXPECT_EQ(r.err.find("played offline") != std::string::npos, c.offlineLine) << r.err;
    }
    // Without a backend nothing about it is said.
    HeadlessSummary local;
    const Report r = ReportOf(local);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_EQ(r.out.find("\"backend\""), std::string::npos);
}

}  // namespace
