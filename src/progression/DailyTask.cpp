/*
 * Ties a goal to its manager, to game events that can reset it, and to preferences. Initialize
 * subscribes, Deinitialize and OnDestroy unsubscribe, and the manager is told of finishing and
 * collecting.
 */
#include "progression/DailyTask.h"

#include <string>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/SaveBatch.h"
#include "platform/prefs/Preferences.h"
#include "progression/DailyTaskManager.h"

namespace game {

void DailyTask::Initialize(DailyTaskManager& manager) {
    taskManager = &manager;
    Achiveable::Initialize(manager.gameController.Get());
    // Dropping earlier subscriptions first keeps a repeated Initialize from resetting twice per
    // event.
    disposables.Clear();
    const auto reset = [this](const BaseMessage&) {
        // A finished task keeps its progress, so a new game or a hit cannot take away a reward not
        // yet collected.
        if (!Finished())
            ResetProgress();
    };
    if (Modifiers.ResetProgressOnNewGame)
        disposables += GameBus::SubscribeTo(GameController::MSGGameStarted, reset);
    if (Modifiers.ResetProgressOnHit)
        disposables += GameBus::SubscribeTo(GameController::MSGCatHit, reset);
}

void DailyTask::Deinitialize() {
    disposables.Clear();
}

void DailyTask::OnDestroy() {
    // The reset callbacks hold a bare this, so they must not outlive the task.
    disposables.Clear();
}

void DailyTask::FinishTask() {
    if (DailyTaskManager* manager = taskManager.Get())
        manager->TaskFinished(*this);
}

void DailyTask::CollectReward() {
    if (!Finished() || collected)
        return;
    collected = true;
    ApplyReward();
    // Told last, once the flag is set and the reward applied.
    if (DailyTaskManager* manager = taskManager.Get())
        manager->TaskCollected(*this);
}

void DailyTask::SaveTask() {
    // SaveIndex 2 stores the name under Task2 and the progress under Task2Progress, so tasks
    // sharing an index would overwrite each other.
    platform::Preferences::SetString("Task" + std::to_string(SaveIndex), TaskName);
    SaveBatch::Flush();
    SaveProgress();
}

void DailyTask::SaveProgress() {
    platform::Preferences::SetInt("Task" + std::to_string(SaveIndex) + "Progress", Progress);
    SaveBatch::Flush();
}

}  // namespace game
