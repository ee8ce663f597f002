/*
 * Feeds a recording to the game through the driver's delta filter, the steering filter and key
 * presses. OnDelta moves `next` past the frame it hands out, so for the rest of that frame Filter
 * reads entry next - 1, and AfterFrame knows the end when `next` reaches the size. The replay,
 * scene and input are held by reference and must outlive the player.
 */
#include "scene/main/ReplayPlayer.h"

#include "cat/CatController.h"
#include "core/GameController.h"
#include "core/RunningStateLogic.h"
#include "platform/app/FrameDriver.h"
#include "platform/input/ScriptedInput.h"
#include "platform/random/Random.h"
#include "scene/main/MainScene.h"
#include "scene/main/ReplayState.h"

namespace game::scene {

ReplayPlayer::ReplayPlayer(const Replay& r, const MainScene& m, platform::ScriptedInput& in)
    : replay(r), main(m), input(in) {
    if (main.controller != nullptr)
        runStarting = main.controller->RunStartingEvent().Connect([this] {
            if (started)
                return;  // the recording holds one run
            started = true;
            platform::Random::Global().Seed(replay.seed);
            if (main.cat != nullptr)
                main.cat->catDirection = static_cast<CatDirection>(replay.catDirection);
        });
    if (main.running != nullptr)
        main.running->steeringFilter = this;
}

// Clears the filter only if it is still this one; another may have been installed since.
ReplayPlayer::~ReplayPlayer() {
    if (main.running != nullptr && main.running->steeringFilter == this)
        main.running->steeringFilter = nullptr;
}

void ReplayPlayer::Attach(platform::FrameDriver& driver) {
    driver.SetDeltaFilter([this](double delta) { return OnDelta(delta); });
    driver.AddHook(platform::FramePhase::Render, [this] { AfterFrame(); });
}

// Keys pressed for the previous frame are let go first, so each press lasts one frame. Before the
// run and after its last frame the driver's own delta passes through.
double ReplayPlayer::OnDelta(double delta) {
    if (spaceDown)
        input.ReleaseKey(platform::Key::Space);
    if (escapeDown)
        input.ReleaseKey(platform::Key::Escape);
    spaceDown = escapeDown = false;
    if (!started || next >= replay.frames.size())
        return delta;
    const ReplayFrame& frame = replay.frames[next++];
    if (frame.start) {
        input.PressKey(platform::Key::Space);
        spaceDown = true;
    }
    // Escape serves for both, as the same key pauses and resumes.
    if (frame.pause || frame.resume) {
        input.PressKey(platform::Key::Escape);
        escapeDown = true;
    }
    return static_cast<double>(frame.deltaMicros) / 1e6;
}

Steering ReplayPlayer::Filter(Steering fromInput) {
    // In the frame where the run starts `next` is still 0, so there is no entry to read yet.
    if (!started || next == 0)
        return fromInput;
    return replay.frames[next - 1].steering;
}

void ReplayPlayer::AfterFrame() {
    if (started && !finished && next >= replay.frames.size()) {
        finished = true;
        endHash = RunStateHash(main);
    }
}

}  // namespace game::scene
