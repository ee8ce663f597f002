#pragma once
// A daily task: an achievement counting messages of the run, saved in its slot ("Task" +
// SaveIndex and "Task" + SaveIndex + "Progress") at every change, told to its manager when
// finished and when collected. Its subscriptions end when it is deinitialized or destroyed.

#include "platform/bus/SubscriptionSet.h"
#include "platform/object/Object.h"
#include "progression/Achiveable.h"
#include "progression/TaskModifications.h"

namespace game {

class DailyTaskManager;

class DailyTask : public Achiveable {
public:
    TaskModifications Modifiers;
    platform::Handle<DailyTaskManager> taskManager;
    int SaveIndex = 0;

    using Achiveable::Initialize;
    // Kinds override it, calling the base first, and subscribe to what they count.
    virtual void Initialize(DailyTaskManager& manager);
    void Deinitialize() override;
    void FinishTask() override;
    // Only a finished task that was not collected yet: reward, then the manager.
    void CollectReward() override;
    void SaveTask() override;
    void SaveProgress() override;

protected:
    void OnDestroy() override;
    // The kinds' own subscriptions go here too.
    platform::SubscriptionSet disposables;
};

}  // namespace game
