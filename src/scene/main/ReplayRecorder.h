#pragma once
// Records the runs of a game under way: from the start of a run (GameController's run
// starting event, where it seeds the random generator with a fresh seed of the run) to its
// result screen, every frame's time (rounded to the microsecond, and the game is given the
// rounded value, so playback sees exactly the same), the steering the running state read,
// and the taps that started, paused and resumed it. A run left for the menu is dropped.
// When a run reaches "GameOver" the whole recording, with its end hash, goes to `finished`.
//
// Lives as long as the driver and scene it was attached to; attach once.

#include <cstdint>
#include <functional>
#include <string>

#include "core/SteeringInput.h"
#include "platform/events/EventConnection.h"
#include "scene/main/ReplayFile.h"

namespace platform {
class FrameDriver;
}

namespace game::scene {

struct MainScene;

class ReplayRecorder final : public ISteeringFilter {
public:
    ReplayRecorder(const MainScene& main, std::uint64_t fingerprint,
                   std::function<std::uint64_t()> drawSeed,
                   std::function<void(const Replay&)> finished);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void Attach(platform::FrameDriver& driver);
    Steering Filter(Steering fromInput) override;
    bool Recording() const { return recording; }

private:
    double OnDelta(double delta);
    void OnRunStarting();
    void AfterFrame();

    const MainScene& main;
    std::function<std::uint64_t()> drawSeed;
    std::function<void(const Replay&)> finished;
    platform::EventConnection runStarting;
    Replay replay;
    std::string lastTop, lastInner;
    bool recording = false;
};

}  // namespace game::scene
