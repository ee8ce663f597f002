#pragma once
// The online half of a headless run pointed at a backend (--backend URL): the backend
// client attached to the frames, and at the end of the run the run under way is closed as
// a game over would close it (so its time is submitted as the best when it is one), every
// answer is awaited (bounded in real time), the leaderboard is read, and the summary
// counts the calls that succeeded, failed and were retried.

#include <memory>
#include <string>

namespace platform {
class FrameDriver;
class OnlineServices;
}  // namespace platform

namespace game::scene {

struct HeadlessOptions;
struct HeadlessSummary;
struct MainScene;

class HeadlessOnline {
public:
    static constexpr double kDrainSeconds = 15.0;

    explicit HeadlessOnline(const HeadlessOptions& options);
    ~HeadlessOnline();

    bool Enabled() const { return services_ != nullptr; }
    void AttachTo(platform::FrameDriver& driver);
    void Finish(MainScene& main);
    void AddTo(HeadlessSummary& summary) const;

private:
    std::unique_ptr<platform::OnlineServices> services_;
    int leaderboardRows_ = -1;
    bool finished_ = false;
};

}  // namespace game::scene
