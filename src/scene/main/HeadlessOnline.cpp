/*
 * Creates the online services of a headless run only when a backend is given; without one, each
 * later step returns at once. AttachTo ties the services to the frame driver, Finish closes the
 * run and counts the leaderboard rows, and AddTo copies that count into the summary with the call
 * statistics. Finish therefore has to run before AddTo for the count to be there.
 */
#include "scene/main/HeadlessOnline.h"

#include "core/GameController.h"
#include "data/ILeaderBoardRow.h"
#include "data/ILeaderboardContent.h"
#include "data/LeaderboardInterface.h"
#include "data/NetworkServiceManager.h"
#include "platform/log/Log.h"
#include "platform/net/BackendClient.h"
#include "platform/net/OnlineServices.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/MainScene.h"

namespace game::scene {
namespace {
// Counts the rows the leaderboard logic builds; a headless run has no screen.
class RowCounter : public ILeaderboardContent, public ILeaderBoardRow {
public:
    int rows = 0;
    void ClearContent() override { rows = 0; }
    // The counter serves as its own row: each row asked for is this same object, so the SetData
    // calls add up in one count.
    ILeaderBoardRow* NewRow() override { return this; }
    void SetData(int, const std::string&, int, const SkinSetServerStruct&, bool) override {
        ++rows;
    }
};
}  // namespace

HeadlessOnline::HeadlessOnline(const HeadlessOptions& options) {
    if (options.backend.empty())
        return;
    platform::OnlineSettings settings;
    settings.backendUrl = options.backend;
    settings.titleId = options.titleId;
    if (!options.data.empty())
        settings.analyticsFile = options.data / "analytics.jsonl";
    services_ = std::make_unique<platform::OnlineServices>(settings);
}

HeadlessOnline::~HeadlessOnline() = default;

void HeadlessOnline::AttachTo(platform::FrameDriver& driver) {
    if (services_)
        services_->AttachTo(driver);
}

void HeadlessOnline::Finish(MainScene& main) {
    if (!services_ || finished_)
        return;
    finished_ = true;
    // Answers still open are awaited before the result is applied; the second wait covers the
    // calls that applying it sets off.
    services_->Drain(kDrainSeconds);
    if (main.controller != nullptr && main.controller->Score() > 0)
        main.controller->ApplyGameResults();
    services_->Drain(kDrainSeconds);
    if (!NetworkServiceManager::IsConnected() || main.online.leaderboard == nullptr) {
        platform::Log::Warning("Headless run: not connected, the leaderboard is not read");
        return;
    }
    // The counter lives only as long as this call, so the board must have its own content parent
    // back before the return.
    RowCounter counter;
    LeaderboardInterface& board = *main.online.leaderboard;
    ILeaderboardContent* screen = board.ContentParent;
    board.CloseLeaderBoard();  // a showing of the screen's own would ignore this one
    board.ContentParent = &counter;
    board.ShowLeaderboard();
    services_->Drain(kDrainSeconds);
    // 0 means the board was shown but no row arrived; -1 stays when this point is not reached.
    leaderboardRows_ = counter.rows;
    board.CloseLeaderBoard();
    board.ContentParent = screen;
}

void HeadlessOnline::AddTo(HeadlessSummary& summary) const {
    if (!services_)
        return;
    const platform::BackendStats stats = services_->Stats();
    summary.online = true;
    summary.connected = NetworkServiceManager::IsConnected();
    summary.backendSucceeded = stats.succeeded;
    summary.backendFailed = stats.failed;
    summary.backendRetried = stats.retried;
    summary.leaderboardRows = leaderboardRows_;
}

}  // namespace game::scene
