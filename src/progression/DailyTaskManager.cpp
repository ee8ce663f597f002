/*
 * Holds the current set of up to three daily tasks from draw to collection. Initialize restores
 * the stored set, through the data provider's callback or straight from the slot keys, or draws a
 * new one. Either way CreateTask builds the live object and AddTask puts it in tasks and starts
 * it. A task's place in that list gives its SaveIndex and so its storage slot, which is why
 * ReindexTasks has to run between a change to the list and SaveTasks. Tasks report back through
 * TaskFinished and TaskCollected, which save and then publish MSGTasksChanged.
 */
#include "progression/DailyTaskManager.h"

#include <algorithm>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "data/SaveBatch.h"
#include "data/ServiceDataManager.h"
#include "platform/i18n/Localization.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "progression/BaseReward.h"
#include "progression/DailyTask.h"
#include "progression/DailyTasksRecord.h"
#include "progression/OleDate.h"
#include "progression/TaskCollectConsumables.h"
#include "progression/TaskLongRun.h"
#include "progression/TaskOpenBoxes.h"
#include "progression/TaskRunCloseToEnemy.h"

namespace game {
namespace {

using platform::Log;
using platform::Preferences;

// Slots count from 1, as SaveIndex does: slot 2 gives "Task2", and its count sits under
// "Task2Progress".
std::string SlotKey(int slot) {
    return "Task" + std::to_string(slot);
}

// A text of blanks only comes back empty, which LoadTask takes for an unused slot.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

void DailyTaskManager::OnCreate() {
    current = this;
    completionBanner =
        BaseMessage::CreateMessageBox(this, BaseMessage::MSGPopupMessage, nullptr, std::string());
    if (const auto* data = completionBanner.DataAs<std::shared_ptr<MessageBoxData>>())
        (*data)->Text.reserve(kBannerTextBytes);
    subscriptions += GameBus::SubscribeTo(GameController::MSGGameEnded,
                                          [this](const BaseMessage&) { SaveTasks(); });
    // Progress made since the last save must survive the game being closed or killed in
    // the background.
    pauseToken = platform::Application::OnPause([this](bool paused) {
        if (paused)
            SaveTasks();
    });
    quitToken = platform::Application::OnQuit([this] { SaveTasks(); });
}

// The pause and quit callbacks capture this, so both must be gone before the object is.
void DailyTaskManager::OnDestroy() {
    subscriptions.Clear();
    platform::Application::RemovePauseSubscriber(pauseToken);
    platform::Application::RemoveQuitSubscriber(quitToken);
    // Another manager may have made itself current in the meantime; its pointer must stay.
    if (current == this)
        current = nullptr;
}

double DailyTaskManager::Clock() const {
    return Now ? Now() : OleDate::Now();
}

bool DailyTaskManager::HaveFinishedTasks() const {
    return std::any_of(tasks.begin(), tasks.end(), [](const auto& h) {
        const DailyTask* t = h.Get();
        return t != nullptr && t->Finished();
    });
}

// An absent date, an unreadable one and 0 all fall through to a fresh draw; only an unreadable
// text is logged.
void DailyTaskManager::Initialize() {
    const std::string stored = Preferences::GetString(SystemDateKey, "");
    if (const auto date = OleDate::Parse(stored); date && *date != 0.0) {
        // In days: drawn at 45000.25 and read at 45001.0 gives 0.75, so the set is restored; read
        // at 45001.25 it gives 1.0 and a new set is drawn.
        const double age = Clock() - *date;
        // A date ahead of the clock by more than a day is as stale as one a day old: a
        // clock set back must not keep one set for ever.
        if (age < 1.0 && age > -1.0) {
            if (ServiceDataManager* manager = ServiceDataManager::GetDataProvider()) {
                manager->GetDailyTasks(
                    [this](const std::string& data) { OnGetTaksCallBack(data); });
                // Both restoring paths return early, so the reward and MSGNewDay below belong to a
                // fresh draw alone.
                return;
            }
            Log::Warning("DailyTaskManager: no data provider, the saved tasks are read directly");
            LoadTasks();
            return;
        }
    } else if (!stored.empty() && !date) {
        Log::Warning("DailyTaskManager: the stored SystemDate is not a date, drawing a new set");
    }
    // This stamps the new date before the reward is paid, so the next start within a day restores
    // the set and does not pay again.
    GenerateTasks();
    if (BaseReward* reward = DailyReward.Get(); reward != nullptr && gameController) {
        reward->ClaimReward(*gameController.Get());
        GameBus::Publish(BaseMessage::CreateMessageBox(this, BaseMessage::MSGNotificationDialog,
                                                       reward->Icon, reward->ClaimedMessageCode(),
                                                       reward->CaptionCode, {}));
    }
    GameBus::Publish(this, MSGNewDay);
}

// The old set goes first: its names would otherwise block the draw. Each task is added before the
// next draw, which keeps the names distinct. If a draw finds nothing the slot stays unfilled, so a
// pool of two names gives two tasks.
void DailyTaskManager::GenerateTasks() {
    SaveBatch batch;  // the whole set reaches the disk together
    ClearTasks();
    for (int i = 0; i < TaskSlots; ++i) {
        if (const DailyTaskTemplate* t = GenerateTask()) {
            if (DailyTask* task = CreateTask(*t))
                AddTask(*task);
        }
    }
    Preferences::SetString(SystemDateKey, OleDate::ToText(Clock()));
    ReindexTasks();
    SaveTasks();
    GameBus::Publish(this, MSGTasksChanged);
}

// Draws at random and rejects names already in the set. With three templates and two taken, an
// even draw misses two times in three, so 50 misses in a row are rarer than two in a billion. The
// pointer leads into TasksToGenerate and is good only until that vector changes.
const DailyTaskTemplate* DailyTaskManager::GenerateTask() {
    if (TasksToGenerate.empty())
        return nullptr;
    const int count = static_cast<int>(TasksToGenerate.size());
    for (int attempt = 0; attempt < DrawAttempts; ++attempt) {
        const DailyTaskTemplate& t =
            TasksToGenerate[static_cast<std::size_t>(platform::Random::Global().Range(0, count))];
        if (GetTaskIndexByName(t.TaskName) < 0)
            return &t;
    }
    return nullptr;
}

// The result is neither listed nor initialized yet: that is AddTask's part, and LoadTask uses the
// gap to set the saved progress. Fields of one kind are set in its case, the shared ones after the
// switch.
DailyTask* DailyTaskManager::CreateTask(const DailyTaskTemplate& t) {
    platform::GameObject& o = gameObject().scene().CreateObject(t.TaskName, &gameObject());
    DailyTask* task = nullptr;
    switch (t.kind) {
        case DailyTaskKind::CollectConsumables: {
            auto& c = o.AddComponent<TaskCollectConsumables>();
            c.Type = t.consumableType;
            task = &c;
            break;
        }
        case DailyTaskKind::LongRun:
            task = &o.AddComponent<TaskLongRun>();
            break;
        case DailyTaskKind::OpenBoxes:
            task = &o.AddComponent<TaskOpenBoxes>();
            break;
        case DailyTaskKind::RunCloseToEnemy: {
            auto& c = o.AddComponent<TaskRunCloseToEnemy>();
            c.EnemyName = t.EnemyName;
            task = &c;
            break;
        }
    }
    // A kind outside the enum adds no component, so the bare object is removed again.
    if (task == nullptr) {
        gameObject().scene().Destroy(o);
        return nullptr;
    }
    task->TaskName = t.TaskName;
    task->Icon = t.Icon;
    task->MaxProgress = t.MaxProgress;
    task->TaskDisplayName = t.TaskDisplayName;
    task->Description = t.Description;
    task->Reward = t.Reward;
    task->Modifiers = t.Modifiers;
    return task;
}

// The task is listed before its Initialize runs, so a call back into the manager from there
// already finds it.
void DailyTaskManager::AddTask(DailyTask& task) {
    tasks.emplace_back(&task);
    task.Initialize(*this);
    ReindexTasks();
}

// Deinitialize ends the subscriptions first, so the task counts nothing more while it is being
// destroyed. The tasks behind it move up: with slot 1 of three removed, 2 and 3 become 1 and 2,
// and SaveTasks blanks slot 3.
void DailyTaskManager::RemoveTask(DailyTask& task) {
    task.Deinitialize();
    const platform::Handle<DailyTask> handle(&task);
    std::erase(tasks, handle);
    gameObject().scene().Destroy(task.gameObject());
    ReindexTasks();
    SaveTasks();
}

void DailyTaskManager::ClearTasks() {
    while (!tasks.empty()) {
        DailyTask* t = tasks.back().Get();
        // A dead handle has no task to pass to RemoveTask, so it is dropped here; otherwise the
        // loop would never end.
        if (t == nullptr) {
            tasks.pop_back();
            continue;
        }
        RemoveTask(*t);
    }
}

void DailyTaskManager::ReindexTasks() {
    // Dead and dying tasks must go before the numbering, since the loop below follows each handle
    // without a check.
    std::erase_if(tasks, [](const auto& h) { return !h || h->IsDestroying(); });
    for (std::size_t i = 0; i < tasks.size(); ++i)
        tasks[i]->SaveIndex = static_cast<int>(i) + 1;
}

// Stores the set twice: as keys per slot, which LoadTasks reads, and as one JSON record, which
// goes to the data provider. Each SaveTask writes by the task's own SaveIndex, so the list must be
// numbered by now.
void DailyTaskManager::SaveTasks() {
    SaveBatch batch;
    // The record and its text are kept: a task finishing mid-run saves without allocating.
    DailyTasksRecord& record = savedRecord;
    // These arrays map slot numbers to the record's named fields; they need as many entries as
    // TaskSlots.
    std::string* names[] = {&record.Task1, &record.Task2, &record.Task3};
    int* progress[] = {&record.Task1Progress, &record.Task2Progress, &record.Task3Progress};
    for (int slot = 1; slot <= TaskSlots; ++slot) {
        const std::size_t i = static_cast<std::size_t>(slot - 1);
        DailyTask* t = i < tasks.size() ? tasks[i].Get() : nullptr;
        if (t != nullptr && !t->IsDestroying()) {
            t->SaveTask();
            *names[i] = t->TaskName;
            *progress[i] = t->Progress;
        } else {
            // Unused slots are blanked in both forms, or a collected task would return at the next
            // load.
            names[i]->clear();
            *progress[i] = 0;
            Preferences::SetString(SlotKey(slot), "");
            Preferences::SetInt(SlotKey(slot) + "Progress", 0);
        }
    }
    savedText.Clear();
    platform::JsonRecordWriter(savedText).Write(record);
    const std::string_view text = savedText.Text();
    if (ServiceDataManager* manager = ServiceDataManager::GetDataProvider()) {
        manager->SaveTasks(text);
    } else {
        Preferences::SetString("DailyTasks", text);
        SaveBatch::Flush();
    }
}

// Skips a blank name, a task no longer in the pool, a name already in the set and anything beyond
// TaskSlots. Everything but the progress comes from the template, so changed settings also reach a
// restored task.
void DailyTaskManager::LoadTask(std::string_view taskName, int progress) {
    const std::string name = Trimmed(taskName);
    if (name.empty())
        return;
    const int index = GetTaskPrefabIndexByName(name);
    if (index < 0 || GetTaskIndexByName(name) >= 0 || tasks.size() >= TaskSlots)
        return;
    DailyTask* task = CreateTask(TasksToGenerate[static_cast<std::size_t>(index)]);
    if (task == nullptr)
        return;
    // A stored count below 0 is not a count.
    task->Progress = std::max(0, progress);
    // Progress is set before this call, so the task's Initialize starts from the restored count.
    AddTask(*task);
}

// A blank slot leaves no gap: if only "Task2" is filled, its task becomes number 1.
void DailyTaskManager::LoadTasks() {
    for (int slot = 1; slot <= TaskSlots; ++slot)
        LoadTask(Preferences::GetString(SlotKey(slot), ""),
                 Preferences::GetInt(SlotKey(slot) + "Progress", 0));
    ReindexTasks();
    AnnounceFinished();
}

void DailyTaskManager::OnGetTaksCallBack(const std::string& data) {
    DailyTasksRecord record;
    // Empty data leaves the record at its defaults, so no task is loaded.
    if (!data.empty()) {
        const platform::JsonReadResult result = platform::FromJson(data, record);
        // A faulty text is only logged; the slots are still loaded from what the record holds.
        if (!result.Ok())
            Log::Warning("DailyTaskManager: could not read all of the saved tasks (" +
                         result.Summary() + ")");
    }
    LoadTask(record.Task1, record.Task1Progress);
    LoadTask(record.Task2, record.Task2Progress);
    LoadTask(record.Task3, record.Task3Progress);
    ReindexTasks();
    AnnounceFinished();
}

// A restored set is announced only if a finished task is waiting to be collected.
void DailyTaskManager::AnnounceFinished() {
    if (HaveFinishedTasks())
        GameBus::Publish(this, MSGTasksChanged);
}

// Tasks being destroyed are passed over, so their names can be drawn again at once.
int DailyTaskManager::GetTaskIndexByName(std::string_view name) const {
    for (int i = static_cast<int>(tasks.size()) - 1; i >= 0; --i) {
        const DailyTask* t = tasks[static_cast<std::size_t>(i)].Get();
        if (t != nullptr && !t->IsDestroying() && t->TaskName == name)
            return i;
    }
    return -1;
}

// The index is a place in the pool, not a slot. If two templates share a name, the first wins.
int DailyTaskManager::GetTaskPrefabIndexByName(std::string_view name) const {
    for (std::size_t i = 0; i < TasksToGenerate.size(); ++i) {
        if (TasksToGenerate[i].TaskName == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string DailyTaskManager::CompletionText(const DailyTask& task) {
    std::string text;
    CompletionText(task, text);
    return text;
}

void DailyTaskManager::CompletionText(const DailyTask& task, std::string& out) {
    // The banner names the task as its row does, in the player's language: the internal
    // name ("collect_pickups") means nothing to a player, and was shown in English always.
    const platform::Localization& phrases = platform::Localization::Current();
    // TaskDisplayName is a phrase key. When it is empty or has no phrase, the internal TaskName is
    // shown.
    const std::string* title =
        task.TaskDisplayName.empty() ? nullptr : phrases.FindPhrase(task.TaskDisplayName);
    const std::string_view name = title != nullptr ? std::string_view(*title) : task.TaskName;
    // The name is a view that may point into the task, so out must not be one of the task's own
    // strings.
    out.clear();
    if (const std::string* complete = phrases.FindPhrase("task_complete")) {
        out += *complete;
        out += ": ";
    } else {
        out += "Task complete ";
    }
    out += name;
}

void DailyTaskManager::TaskFinished(DailyTask& task) {
    // The payload is reused unless a subscriber kept hold of the last one.
    auto* kept = completionBanner.DataAs<std::shared_ptr<MessageBoxData>>();
    // A use count above 1 means a subscriber still holds the last payload; refilling it would
    // change the text under that subscriber, so a new one is built.
    if (kept == nullptr || !*kept || kept->use_count() > 1) {
        completionBanner = BaseMessage::CreateMessageBox(this, BaseMessage::MSGPopupMessage,
                                                         nullptr, std::string());
        kept = completionBanner.DataAs<std::shared_ptr<MessageBoxData>>();
        (*kept)->Text.reserve(kBannerTextBytes);
    }
    (*kept)->Icon = task.Icon;
    CompletionText(task, (*kept)->Text);
    GameBus::Publish(completionBanner);
    (*kept)->Icon = nullptr;
    // A finished task must survive the game being killed before the run ends.
    SaveTasks();
    // Sent after the save, so listeners react to a state that is already stored.
    GameBus::Publish(this, MSGTasksChanged);
}

// RemoveTask also saves and renumbers. It hands the task's object to the scene for destruction, so
// the caller should not go on using the task.
void DailyTaskManager::TaskCollected(DailyTask& task) {
    RemoveTask(task);
    GameBus::Publish(this, MSGTasksChanged);
}

}  // namespace game
