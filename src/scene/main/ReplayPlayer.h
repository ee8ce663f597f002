#pragma once
// Plays a recorded run back in a headless game: when the run starts (the menu's play, as
// the recording did) it seeds the random generator with the run's seed; from the next frame
// on each frame takes the recorded frame's time, the running state's steering is replaced
// by the recorded one, and the taps that started, paused and resumed the run are pressed
// again (space, Escape) in their frames. After the last recorded frame it takes the state
// hash to compare with the recorded one.

#include <cstddef>
#include <cstdint>

#include "core/SteeringInput.h"
#include "platform/events/EventConnection.h"
#include "scene/main/ReplayFile.h"

namespace platform {
class FrameDriver;
class ScriptedInput;
}  // namespace platform

namespace game::scene {

struct MainScene;

class ReplayPlayer final : public ISteeringFilter {
public:
    ReplayPlayer(const Replay& replay, const MainScene& main, platform::ScriptedInput& input);
    ~ReplayPlayer() override;
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    void Attach(platform::FrameDriver& driver);
    Steering Filter(Steering fromInput) override;

    bool Started() const { return started; }
    bool Finished() const { return finished; }
    std::uint64_t EndHash() const { return endHash; }

private:
    double OnDelta(double delta);
    void AfterFrame();

    const Replay& replay;
    const MainScene& main;
    platform::ScriptedInput& input;
    platform::EventConnection runStarting;
    std::size_t next = 0;  // the recorded frame the coming frame plays
    std::uint64_t endHash = 0;
    bool started = false;
    bool finished = false;
    bool spaceDown = false;
    bool escapeDown = false;
};

}  // namespace game::scene
