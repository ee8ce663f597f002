/*
 * Drives a frame as one fixed sequence on the calling thread. Time and input are refreshed first,
 * so the hooks, scene phases, routines and tweens that follow work from the same frame's values.
 */
#include "platform/app/FrameDriver.h"

#include "platform/input/Input.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"

namespace platform {

void FrameDriver::AddHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<std::size_t>(phase)].push_back(std::move(hook));
}

void FrameDriver::RunHooks(FramePhase phase) {
    for (auto& hook : hooks_[static_cast<std::size_t>(phase)])
        hook();
}

void FrameDriver::RunFrame() {
    const double delta = clock_.NextFrameDelta();
    Time::BeginFrame(deltaFilter_ ? deltaFilter_(delta) : delta);
    Input::Current().Poll();
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Queued);
    scene_.RunStartPhase();
    scene_.RunUpdatePhase();
    scene_.Routines().ResumeDue();
    TweenEngine::Main().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    scene_.RunLateUpdatePhase();
    Collider::RunContactPhase();
    RunHooks(FramePhase::Render);
    // Comes after the Render hooks, so they run before this frame's destroyed objects are flushed.
    scene_.FlushDestroyed();
}

void FrameDriver::RunFrames(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        RunFrame();
}

void FrameDriver::RunFor(double seconds) {
    const double end = Time::RealTime() + seconds;
    // The tolerance absorbs rounding: ten added steps of 0.1 come to just under 1.0, which would
    // otherwise cost an eleventh frame.
    while (Time::RealTime() < end - 1e-9)
        RunFrame();
}

}  // namespace platform
