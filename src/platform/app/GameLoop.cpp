/*
 * Joins a scene, an input device and a renderer to a frame driver and repeats frames until a quit
 * is requested or a frame limit is reached. Each turn of Run goes through signals, pacing, one
 * driver frame and a sleep. Window notices come in through HandleWindowEvent and set pause flags,
 * which Paused() merges into one answer.
 */
#include "platform/app/GameLoop.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevice.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/render/SceneRenderer.h"

namespace platform {

GameLoop::GameLoop(Scene& scene, InputDevice& input, SceneRenderer& renderer, Window* window)
    : window_(window), renderer_(renderer), driver_(scene, clock_) {
    // The frame driver polls the installed device at the start of every frame.
    Input::Install(&input);
    // The hook keeps this and a reference to the scene, so the scene must outlive the last frame
    // and the loop must stay at one address.
    driver_.AddHook(FramePhase::Render, [this, &scene] { renderer_.RenderFrame(scene); });
}

GameLoop::~GameLoop() {
    // The device is the caller's and may be destroyed after the loop, so the pointer installed by
    // the constructor is withdrawn here.
    Input::Install(nullptr);
}

void GameLoop::UpdatePacing() {
    const int rate = FramePacer::EffectiveRate(Application::TargetFrameRate());
    // The display's refresh rate is read again only when the effective target rate changes, not
    // every frame.
    if (rate == pacedRate_)
        return;
    pacedRate_ = rate;
    pacer_.SetRate(rate);
    const int refresh = window_ != nullptr ? window_->RefreshRate() : 0;
    // One hertz of slack lets a display reporting 59 match a target of 60, while 144 does not. A
    // refresh of 0, from no window or an unknown rate, never matches.
    const bool matches = refresh > 0 && std::abs(refresh - rate) <= 1;
    // SetVSync stands before the && so that it is also called with false; the other way round,
    // vsync from an earlier rate would stay on.
    const bool vsync = renderer_.GetRenderer().SetVSync(matches) && matches;
    pacer_.SetVsyncPaced(vsync);
    Log::Info("Frame pacing: " + std::to_string(rate) + " frames per second" +
              (vsync ? ", with vsync" : ""));
}

void GameLoop::Run(std::uint64_t maxFrames) {
    Application::InstallTerminationHandlers();
    using Seconds = std::chrono::duration<double>;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t frame = 0; maxFrames == 0 || frame < maxFrames; ++frame) {
        Application::PollSignals();
        // Asked after PollSignals, so a signalled quit ends the loop before another frame runs.
        if (Application::QuitRequested())
            break;
        UpdatePacing();
        driver_.RunFrame();
        // Nothing follows the last frame: no wait for a next one.
        if (Application::QuitRequested() || (maxFrames != 0 && frame + 1 == maxFrames))
            break;
        // Measured from the start of Run on the steady clock, so a change of the system time does
        // not disturb the pacing.
        const double now = Seconds(std::chrono::steady_clock::now() - start).count();
        const double wait = pacer_.WaitAfterFrame(now);
        if (wait > 0.0)
            std::this_thread::sleep_for(Seconds(wait));
    }
}

// Compares the merged state before and after the change, so overlapping reasons give one notice.
// Focus lost notifies true, then minimised and restored notify nothing, and focus gained notifies
// false.
void GameLoop::SetPauseFlag(bool& flag, bool value) {
    const bool before = Paused();
    flag = value;
    if (Paused() != before)
        Application::NotifyPause(Paused());
}

void GameLoop::HandleWindowEvent(WindowEvent event) {
    switch (event) {
        case WindowEvent::CloseRequested:
            Application::Quit();
            break;
        case WindowEvent::FocusLost:
            SetPauseFlag(focusLost_, true);
            break;
        case WindowEvent::FocusGained:
            SetPauseFlag(focusLost_, false);
            break;
        case WindowEvent::Minimized:
            SetPauseFlag(minimized_, true);
            break;
        case WindowEvent::Restored:
            SetPauseFlag(minimized_, false);
            break;
        case WindowEvent::EnteredBackground:
            SetPauseFlag(background_, true);
            break;
        case WindowEvent::EnteredForeground:
            SetPauseFlag(background_, false);
            break;
        case WindowEvent::FullscreenToggleRequested:
            if (window_ != nullptr)
                window_->ToggleFullscreen();
            break;
    }
}

}  // namespace platform
