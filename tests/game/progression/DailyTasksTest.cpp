// The day's tasks: drawing, counting run messages, finishing and collecting, and what the
// store keeps across a restart.

#include <gtest/gtest.h>

#include "platform/i18n/Localization.h"
#include "scene/main/HeadlessRun.h"

#include <string>
#include <vector>

#include "../data/DataFixture.h"
#include "cat/EnemyProximitySensor.h"
#include "core/GameBus.h"
#include "data/LocalDataStorage.h"
#include "pickups/Consumable.h"
#include "platform/app/Application.h"
#include "platform/random/Random.h"
#include "progression/CoinHPReward.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskManager.h"
#include "progression/OleDate.h"
#include "progression/TaskInterface.h"

namespace game {
namespace {

// Whole days stand before the point and the part of a day after it: .25 is six in the morning, and
// adding 1.0 is exactly 24 hours.
constexpr double kDay0 = 46000.25;  // a moment as an OLE date

// A test hands a list of templates to Start, which makes and initializes a manager; bus messages
// or ApplyProgress then move the drawn tasks. The store and the coins belong to the fixture rather
// than the manager, so a second Start behaves like a restart over what the first one saved.
class DailyTasksTest : public test::DataFixture {
protected:
    // The fixed seed makes the draws repeatable from run to run.
    DailyTasksTest() : random(7) {
        platform::Application::ResetForTesting();
        MakeController();
        MakeManager();
        reward = &scene.CreateObject("task reward").AddComponent<CoinHPReward>();
        // 25 for a task against 50 for the day, so the coin total tells which reward was paid.
        reward->Value = 25;
        daily = &scene.CreateObject("daily reward").AddComponent<CoinHPReward>();
        daily->Value = 50;
        daily->MessageCode = "daily_reward";
        // Just these four kinds are recorded, in order of arrival, so tests can compare the whole
        // list without noise from progress messages.
        all = GameBus::Instance().Subscribe([this](const BaseMessage& m) {
            if (m.id == DailyTaskManager::MSGNewDay || m.id == DailyTaskManager::MSGTasksChanged ||
                m.id == BaseMessage::MSGNotificationDialog || m.id == BaseMessage::MSGPopupMessage)
                published.push_back(m.id);
        });
    }
    // Pause notices go through static application state, so it is reset here as well as before
    // each test.
    ~DailyTasksTest() override { platform::Application::ResetForTesting(); }

    DailyTaskTemplate Template(DailyTaskKind kind, std::string name, int max) {
        DailyTaskTemplate t;
        t.kind = kind;
        t.TaskName = std::move(name);
        t.MaxProgress = max;
        t.Reward = reward;
        return t;
    }
    // The order matters: tests pick templates by index or cut the list short. The goals are all at
    // least 2, so a single step of progress leaves any of these tasks unfinished.
    std::vector<DailyTaskTemplate> Pool() {
        auto coinsTask = Template(DailyTaskKind::CollectConsumables, "coins", 3);
        coinsTask.consumableType = 2;
        // No consumable type is set, so this one counts every pickup, coins included.
        auto anyTask = Template(DailyTaskKind::CollectConsumables, "pickups", 3);
        auto run = Template(DailyTaskKind::LongRun, "run", 60);
        // An unfinished run goes back to 0 when a new game starts.
        run.Modifiers.ResetProgressOnNewGame = true;
        auto dog = Template(DailyTaskKind::RunCloseToEnemy, "dog", 2);
        dog.EnemyName = "Dog";
        dog.Modifiers.ResetProgressOnHit = true;
        return {coinsTask, anyTask, run, dog, Template(DailyTaskKind::OpenBoxes, "boxes", 2)};
    }
    // A manager as start-up makes it (a restart destroys the old one first).
    DailyTaskManager& Start(std::vector<DailyTaskTemplate> pool, double now) {
        if (tasks != nullptr) {
            scene.Destroy(tasks->gameObject());
            // Destroy is deferred until the flush. Without it the old manager would still be
            // there, listening and saving beside the new one.
            scene.FlushDestroyed();
        }
        platform::GameObject& o = scene.CreateObject("DailyTasks");
        tasks = &o.AddComponent<DailyTaskManager>();
        // Templates, controller, reward and time source have to be in place before Initialize,
        // which loads or draws the tasks.
        tasks->TasksToGenerate = std::move(pool);
        tasks->gameController = controller;
        tasks->DailyReward = daily;
        clock = now;
        // Reads the member at each call rather than a fixed value, so a test can move the time of
        // a running manager by changing it.
        tasks->Now = [this] { return clock; };
        tasks->Initialize();
        return *tasks;
    }
    DailyTask& Task(const std::string& name) {
        const int i = tasks->GetTaskIndexByName(name);
        EXPECT_GE(i, 0) << name;
        // A missing name records a failure and falls back to index 0, since -1 cast to size_t
        // would become a huge index.
        return *tasks->Tasks()[static_cast<std::size_t>(std::max(0, i))].Get();
    }
    // Gives each task as name@slot, such as run@1; slots count from 1, as in the stored keys.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& t : tasks->Tasks())
            names.push_back(t->TaskName + "@" + std::to_string(t->SaveIndex));
        return names;
    }

    platform::Random::Override random;
    CoinHPReward* reward = nullptr;
    CoinHPReward* daily = nullptr;
    DailyTaskManager* tasks = nullptr;
    double clock = kDay0;
    std::vector<int> published;
    platform::Subscription all;
};

TEST_F(DailyTasksTest, AFirstStartDrawsThreeDistinctTasksAndPaysTheDailyReward) {
    // Start from 0, so that the total afterwards is exactly what was paid.
    coins->SetValue(0);
    Start(Pool(), kDay0);
    ASSERT_EQ(tasks->Tasks().size(), 3u);
    const std::vector<std::string> names = Names();
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = i + 1; j < 3; ++j)
            EXPECT_NE(names[i], names[j]);
    }
    EXPECT_EQ(coins->Value(), 50);
    // The whole list is compared, so a repeated, missing or reordered message fails as well.
    EXPECT_EQ(published, (std::vector<int>{3001, 102, 3000}));
    const std::string date = store->GetString("SystemDate");
    // The stored date has to use a decimal point, not a comma.
    EXPECT_NE(date.find('.'), std::string::npos) << date;
    // An exact comparison works because .25 has an exact binary form, so nothing is lost in
    // writing and reading it.
    EXPECT_EQ(OleDate::Parse(date), kDay0);
    const std::string saved = LocalDataStorage::GetDailyTasks();
    // rfind from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(saved.rfind(R"({"Task1":")", 0), 0u) << saved;
    EXPECT_EQ(store->GetString("Task3"), tasks->Tasks()[2]->TaskName);
    // Nothing is left waiting to be written, so a kill right after the first start loses neither
    // the tasks nor the date.
    EXPECT_TRUE(store->Unflushed().empty());

    // A pool of two names gives two tasks after the third slot's draws all fail.
    std::vector<DailyTaskTemplate> two = Pool();
    two.resize(2);
    // Two days later the first day's tasks have expired, so a new set is drawn from the smaller
    // pool. The third slot must then be emptied, or the old name in it would come back at the next
    // start.
    Start(two, kDay0 + 2.0);
    EXPECT_EQ(tasks->Tasks().size(), 2u);
    EXPECT_EQ(store->GetString("Task3"), "");
}

TEST_F(DailyTasksTest, ARestartKeepsTheDaysTasksForTwentyFourHours) {
    struct Case {
        const char* what;
        std::string storedDate;  // empty: as written by the first start
        double later;            // days after the first start
        bool restored;
    };
    // Tasks are kept while the stored date and the present differ by less than a day either way:
    // 23/24 and -23/24 restore, 1.0 and -1.5 do not. The comma case reads as 46000.25 against
    // 46000.75, half a day. A date that cannot be read, or is 0, counts as a new day.
    const std::vector<Case> cases = {
        {"23 hours later", "", 23.0 / 24.0, true},
        {"24 hours later", "", 1.0, false},
        {"the clock set back 23 hours", "", -23.0 / 24.0, true},
        {"a date more than a day ahead", "", -1.5, false},
        {"a date written with a comma", "46000,25", 0.5, true},
        {"a date that is not a number", "yesterday", 0.1, false},
        {"a date of 0", "0", 0.1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        Start(Pool(), kDay0);
        DailyTask& first = *tasks->Tasks()[0].Get();
        const std::string name = first.TaskName;
        // A mark to recognise the restored task by: a freshly drawn one would be at 0.
        first.ApplyProgress(1);
        tasks->SaveTasks();
        if (!c.storedDate.empty())
            store->SetString("SystemDate", c.storedDate);
        // The first start has paid and published too, so both records are cleared before the
        // restart under test.
        coins->SetValue(0);
        published.clear();
        Start(Pool(), kDay0 + c.later);
        if (c.restored) {
            ASSERT_GE(tasks->GetTaskIndexByName(name), 0);
            EXPECT_EQ(Task(name).Progress, 1);
            EXPECT_EQ(coins->Value(), 0) << "no daily reward";
            EXPECT_EQ(published, std::vector<int>{}) << "no new day, nothing finished";
        } else {
            // The new draw may pick the same task again, so this branch looks at the reward, the
            // date and the message rather than at names.
            EXPECT_EQ(coins->Value(), 50) << "a new day";
            // The unreadable dates must have been replaced by one that parses.
            EXPECT_NE(OleDate::Parse(store->GetString("SystemDate")), std::nullopt);
            EXPECT_EQ(published.back(), DailyTaskManager::MSGNewDay);
        }
    }
}

TEST_F(DailyTasksTest, TasksCountTheirOwnMessagesOfTheRun) {
    auto pool = Pool();
    pool.erase(pool.begin() + 4);  // keep coins, pickups, run, dog; three are drawn
    // Neither set is larger than the three slots, so every chosen task is expected among those
    // drawn. The run stands alone, so its long count is checked apart from the others.
    for (const auto& keep : {std::vector<int>{0, 1, 3}, std::vector<int>{2}}) {
        std::vector<DailyTaskTemplate> chosen;
        for (int i : keep)
            chosen.push_back(pool[static_cast<std::size_t>(i)]);
        store->DeleteAll();
        Start(chosen, kDay0);
        if (keep.size() == 3) {
            GameBus::Publish(nullptr, Consumable::MSGItemConsumed, 1);  // health
            GameBus::Publish(nullptr, Consumable::MSGItemConsumed, 2);  // a coin
            EXPECT_EQ(Task("coins").Progress, 1) << "only coins";
            EXPECT_EQ(Task("pickups").Progress, 2) << "any pickup";
            GameBus::Publish(nullptr, EnemyProximitySensor::MSGEnemyIsClose, std::string("dOG"));
            GameBus::Publish(nullptr, EnemyProximitySensor::MSGEnemyIsClose, std::string("Cat"));
            EXPECT_EQ(Task("dog").Progress, 1) << "the name in any case";
            GameBus::Publish(nullptr, GameController::MSGCatHit, std::string("CatHit"));
            EXPECT_EQ(Task("dog").Progress, 0) << "reset on hit";
            EXPECT_EQ(Task("coins").Progress, 1) << "no reset rule";
        } else {
            DailyTask& run = Task("run");
            // 40 seconds stay short of the 60 needed, so the new game finds the run unfinished and
            // resets it. The 65 after that go five past the goal and must stop at 60.
            for (int s = 0; s < 40; ++s)
                GameBus::Publish(nullptr, GameController::MSGSecondPassed);
            EXPECT_EQ(run.Progress, 40);
            GameBus::Publish(nullptr, GameController::MSGGameStarted);
            EXPECT_EQ(run.Progress, 0) << "a new run starts from 0";
            for (int s = 0; s < 65; ++s)
                GameBus::Publish(nullptr, GameController::MSGSecondPassed);
            EXPECT_EQ(run.Progress, 60) << "counting stops when finished";
            GameBus::Publish(nullptr, GameController::MSGGameStarted);
            EXPECT_EQ(run.Progress, 60) << "a finished task stays finished";
        }
    }
}

TEST_F(DailyTasksTest, AFinishedTaskIsSavedAtOnceAndCollectedOnce) {
    Start(Pool(), kDay0);
    // Names are copied before collecting, because that removes the task and moves the others to
    // new slots.
    const std::string first = tasks->Tasks()[0]->TaskName;
    const std::string second = tasks->Tasks()[1]->TaskName;
    const std::string third = tasks->Tasks()[2]->TaskName;
    DailyTask& task = *tasks->Tasks()[0].Get();
    published.clear();
    // The whole goal in one step. No save, pause or end of the run follows, so the stored progress
    // checked below comes from finishing alone.
    task.ApplyProgress(task.MaxProgress);
    EXPECT_EQ(published, (std::vector<int>{101, 3001}));
    EXPECT_NE(LocalDataStorage::GetDailyTasks().find("\"Task1Progress\":" +
                                                     std::to_string(task.MaxProgress)),
              std::string::npos)
        << "a kill before the run ends loses nothing";
    EXPECT_TRUE(store->Unflushed().empty());

    auto& row = scene.CreateObject("row").AddComponent<TaskInterface>();
    row.SetTask(&task);
    coins->SetValue(0);
    row.CollectTaskReward();
    EXPECT_EQ(coins->Value(), 25);
    // The reference still holds here although the task was collected, because destroyed objects
    // live on until the flush. The reward is asked for through the row, the task and the row
    // again, and just the first may pay.
    task.CollectReward();
    row.CollectTaskReward();
    EXPECT_EQ(coins->Value(), 25) << "paid once";
    // The others move up: the second goes from slot 2 to 1 and the third from 3 to 2, which leaves
    // slot 3 to be emptied in the store.
    EXPECT_EQ(Names(), (std::vector<std::string>{second + "@1", third + "@2"}));
    EXPECT_EQ(store->GetString("Task3"), "");
    EXPECT_EQ(store->GetInt("Task3Progress"), 0);
    scene.FlushDestroyed();
    EXPECT_EQ(row.Task(), nullptr) << "the row lets go of a destroyed task";
    // With no task left in the row, collecting does nothing.
    row.CollectTaskReward();
    EXPECT_EQ(coins->Value(), 25);
    (void)first;

    // Unfinished tasks collect nothing; a plain achievement pays once too.
    tasks->Tasks()[0]->CollectReward();
    EXPECT_EQ(coins->Value(), 25);
    auto& goal = scene.CreateObject("goal").AddComponent<Achiveable>();
    goal.Reward = reward;
    goal.Initialize(controller);
    goal.ApplyProgress(1);
    goal.CollectReward();
    goal.CollectReward();
    // 25 from the task and 25 from the goal, though the goal was collected twice.
    EXPECT_EQ(coins->Value(), 50);
    EXPECT_TRUE(goal.Collected());
}

// The banner once read "Task complete collect_pickups" in every language.
TEST_F(DailyTasksTest, TheFinishedTasksBannerNamesItsTitleInThePlayersLanguage) {
    platform::Localization& phrases = platform::Localization::Current();
    // Fatal, because without the phrases every text below would be wrong for the same reason.
    ASSERT_TRUE(phrases.LoadFolder(scene::DefaultAssetFolder() / "Localization"));
    // A task made by hand is enough here: the text needs no manager.
    auto& task = scene.CreateObject("task").AddComponent<DailyTask>();
    task.TaskName = "collect_sausages";
    task.TaskDisplayName = "task_collect_sausages_title";
    phrases.SetLanguage("English");
    EXPECT_EQ(DailyTaskManager::CompletionText(task), "Task complete: Snack time");
    phrases.SetLanguage("Russian");
    EXPECT_EQ(DailyTaskManager::CompletionText(task), "Задание выполнено: Перекус");
    // The unknown key affects the title alone; the words around it stay in the chosen language.
    task.TaskDisplayName = "no_such_phrase";
    EXPECT_EQ(DailyTaskManager::CompletionText(task), "Задание выполнено: collect_sausages")
        << "without a title its name stands";

    // The banner a real finish publishes carries that text.
    phrases.SetLanguage("English");
    Start(Pool(), kDay0);
    DailyTask& live = *tasks->Tasks()[0].Get();
    // The templates of the pool set no title, so the drawn task is given one that has a phrase.
    live.TaskDisplayName = "task_collect_sausages_title";
    std::vector<std::string> banners;
    // The handle has to be kept, since the subscription lasts as long as it does; it is declared
    // after the list it fills and so is released first.
    auto sub = GameBus::SubscribeTo(BaseMessage::MSGPopupMessage, [&](const BaseMessage& m) {
        if (const auto* d = m.DataAs<std::shared_ptr<MessageBoxData>>())
            banners.push_back((*d)->Text);
    });
    live.ApplyProgress(live.MaxProgress);
    EXPECT_EQ(banners, (std::vector<std::string>{"Task complete: Snack time"}));
}

TEST_F(DailyTasksTest, ProgressIsSavedWhenTheGamePausesOrTheRunEnds) {
    Start(Pool(), kDay0);
    DailyTask& task = *tasks->Tasks()[0].Get();
    task.Progress = 0;
    // One step finishes no task of the pool, so the save made on finishing cannot hide whether the
    // pause saves.
    task.ApplyProgress(1);
    const auto stored = [] { return LocalDataStorage::GetDailyTasks(); };
    // Progress is still in memory alone; the store has the 0 written at the start.
    EXPECT_NE(stored().find("\"Task1Progress\":0"), std::string::npos) << "not yet";
    platform::Application::NotifyPause(true);
    EXPECT_NE(stored().find("\"Task1Progress\":1"), std::string::npos);
    // A goal of 2 gets no second step, as that would finish the task and save it at once. Its
    // progress stays at 1, while the larger goals go on to 2.
    task.ApplyProgress(task.MaxProgress > 2 ? 1 : 0);
    GameBus::Publish(nullptr, GameController::MSGGameEnded);
    EXPECT_NE(stored().find("\"Task1Progress\":" + std::to_string(task.Progress)),
              std::string::npos);
}

TEST_F(DailyTasksTest, BrokenSavedTasksAreSkipped) {
    Start(Pool(), kDay0);
    // The second text holds an unknown name, a padded name with a negative count, and the same
    // name again. The first is dropped, the second is trimmed and its -7 becomes 0, and the third
    // is a duplicate. The survivor takes slot 1 although it was stored in slot 2.
    for (const char* text : {"not json", R"({"Task1":"nosuch","Task1Progress":4,)"
                                         R"("Task2":"  run ","Task2Progress":-7,"Task3":"run"})"}) {
        SCOPED_TRACE(text);
        // Start has already drawn tasks; they are removed so that just those read from the text
        // remain.
        tasks->ClearTasks();
        tasks->OnGetTaksCallBack(text);
        if (std::string(text) == "not json") {
            EXPECT_TRUE(tasks->Tasks().empty());
        } else {
            EXPECT_EQ(Names(), std::vector<std::string>{"run@1"}) << "once, trimmed";
            EXPECT_EQ(Task("run").Progress, 0) << "a negative count is no count";
        }
    }
}

}  // namespace
}  // namespace game
