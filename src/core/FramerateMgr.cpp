/*
 * Passes the target frame rate through to the platform and smooths the frame time over successive
 * updates.
 */
#include "core/FramerateMgr.h"

#include "platform/app/Application.h"
#include "platform/time/Time.h"

namespace game {

void FramerateMgr::SetFrameRate(int fps) {
    platform::Application::SetTargetFrameRate(fps);
}
int FramerateMgr::GetFrameRate() {
    return platform::Application::TargetFrameRate();
}

void FramerateMgr::OnUpdate() {
    // Each frame closes a tenth of the gap: from 0, steady frames of 0.02 s give 0.002, then
    // 0.0038. Unscaled time keeps the measure going while the game is frozen.
    deltaTime += (platform::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
}

}  // namespace game
