/*
 * Claims queued level rewards and saves the daily tasks on pause, on quit and, if asked, on
 * enable.
 */
#include "progression/ProgressKeeper.h"

#include "core/GameController.h"
#include "progression/DailyTaskManager.h"

namespace game {

// Either object may be absent; the other is still served.
void ProgressKeeper::KeepAll() {
    if (GameController* gc = GameController::Current())
        gc->ClaimAllRewards();
    if (DailyTaskManager* tasks = DailyTaskManager::Current())
        tasks->SaveTasks();
}

void ProgressKeeper::OnCreate() {
    pauseToken = platform::Application::OnPause([](bool paused) {
        if (paused)
            KeepAll();
    });
    quitToken = platform::Application::OnQuit([] { KeepAll(); });
}

void ProgressKeeper::OnEnable() {
    if (keepOnEnable)
        KeepAll();
}

void ProgressKeeper::OnDestroy() {
    // A token still at 0 was never set by OnCreate, so there is nothing to remove.
    if (pauseToken != 0)
        platform::Application::RemovePauseSubscriber(pauseToken);
    if (quitToken != 0)
        platform::Application::RemoveQuitSubscriber(quitToken);
}

}  // namespace game
