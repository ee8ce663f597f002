#pragma once
// Keeps the day's daily tasks: three distinct tasks drawn from the pool every 24 hours from
// the moment a set was drawn (not a calendar day), restored at start-up with their progress,
// saved under "DailyTasks" whenever the set or a finished state changes, when a run ends and
// when the game pauses, goes to the background or quits. A new set hands out the daily
// reward. One in the scene (Current()).
//
// "SystemDate" holds the moment the set was drawn. A text that is not a number counts as
// absent, a moment more than a day ahead of the clock as expired: both draw a new set.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseMessage.h"
#include "platform/app/Application.h"
#include "platform/bus/SubscriptionSet.h"
#include "platform/json/JsonWriter.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "progression/DailyTaskTemplate.h"
#include "progression/DailyTasksRecord.h"

namespace game {

class BaseReward;
class DailyTask;
class GameController;

class DailyTaskManager : public platform::Component {
public:
    static constexpr std::int32_t MSGNewDay = 3000;
    static constexpr std::int32_t MSGTasksChanged = 3001;
    static constexpr std::string_view SystemDateKey = "SystemDate";
    static constexpr int TaskSlots = 3;
    static constexpr int DrawAttempts = 50;

    static DailyTaskManager* Current() { return current; }

    // Settings.
    std::vector<DailyTaskTemplate> TasksToGenerate;
    platform::Handle<GameController> gameController;
    platform::Handle<BaseReward> DailyReward;
    // The clock as an OLE date; tests set their own.
    std::function<double()> Now;

    const std::vector<platform::Handle<DailyTask>>& Tasks() const { return tasks; }
    bool HaveFinishedTasks() const;

    // Once, after the player's data is loaded: restores the day's set, or draws a new one
    // (then the daily reward and 3000).
    void Initialize();
    void GenerateTasks();
    // A template no live task has the name of; null after DrawAttempts taken draws.
    const DailyTaskTemplate* GenerateTask();
    // Builds a live task from a template under the manager's object.
    DailyTask* CreateTask(const DailyTaskTemplate& t);
    void AddTask(DailyTask& task);
    void RemoveTask(DailyTask& task);
    void ClearTasks();
    void ReindexTasks();
    void SaveTasks();
    void LoadTask(std::string_view taskName, int progress);
    void LoadTasks();
    void OnGetTaksCallBack(const std::string& data);
    int GetTaskIndexByName(std::string_view name) const;
    int GetTaskPrefabIndexByName(std::string_view name) const;

    void TaskFinished(DailyTask& task);
    // The finished task's banner: "Task complete: " and its title, in the present language.
    static std::string CompletionText(const DailyTask& task);
    // The same into `out`, whose buffer is reused.
    static void CompletionText(const DailyTask& task, std::string& out);
    void TaskCollected(DailyTask& task);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    double Clock() const;
    void AnnounceFinished();

    static inline DailyTaskManager* current = nullptr;
    std::vector<platform::Handle<DailyTask>> tasks;
    platform::SubscriptionSet subscriptions;
    // Room for the banner's text: the longest phrase and title fit many times over.
    static constexpr std::size_t kBannerTextBytes = 256;
    // Message 101 for a finished task, built once: its payload is refilled for each one.
    BaseMessage completionBanner;
    DailyTasksRecord savedRecord;
    platform::JsonWriter savedText;
    platform::Application::Token pauseToken = 0;
    platform::Application::Token quitToken = 0;
};

}  // namespace game
