// Started by the session restart tests, each run a fresh process: builds the game's main
// scene from the game's content against the real preferences file in <folder>, so the
// start-up load is the game's own, then:
//
//   session_child <folder> quit   plays a session (a run's coins, a run that levels up and
//                                 its rewards, a bought and equipped skin, a finished daily
//                                 task), prints the profile as one JSON line and quits
//   session_child <folder> kill   the same session, prints the line, then "ready", and
//                                 waits to be killed
//   session_child <folder> read   prints the profile as the start-up left it
//
// Exit codes: 2 bad arguments, 3 the store opened memory-only, 4 broken content.

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "data/DeviceStorage.h"
#include "data/ServiceDataManager.h"
#include "data/SkinSetServerStruct.h"
#include "platform/app/Application.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/prefs/Preferences.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskManager.h"
#include "scene/content/GameContent.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/MainScene.h"
#include "scene/main/ProfileReport.h"

namespace {

void Print(const game::scene::MainScene& main) {
    std::puts(game::scene::ProfileReport(main).c_str());
    std::fflush(stdout);
}

void Play(game::scene::MainScene& main) {
    game::GameController& gc = *main.controller;
    gc.Profile().AddCoins(300);  // a run's coins
    gc.SetTimeRunning(61.0f);    // a first run of 61 seconds: level 0 to 2
    gc.ApplyGameResults();
    gc.ClaimAllRewards();  // the menu's level panel hands them out
    main.progress.data->PurchaseItem("black_skin", 150, {});
    game::DailyTask& task = *main.progress.tasks->Tasks().front().Get();
    task.ApplyProgress(task.MaxProgress - task.Progress);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const std::string mode = argv[2];
    if (mode != "quit" && mode != "kill" && mode != "read")
        return 2;
    platform::Log::SetConsoleEnabled(false);
    if (!game::DeviceStorage::Open(argv[1]))
        return 3;
    // A player of the competitive mode: the session's run sets the best time.
    platform::Preferences::SetInt("easyMode", 0);
    game::content::GameContent content;
    std::vector<std::string> errors;
    if (!content.Load(game::scene::DefaultAssetFolder() / "Data", errors))
        return 4;
    platform::Scene scene;
    platform::ObjectPool pool(scene);
    platform::ObjectPool::SetCurrent(&pool);
    game::scene::MainScene main = game::scene::BuildMainScene(scene, pool, content);
    if (mode == "read") {
        Print(main);
        return 0;
    }
    Play(main);
    Print(main);
    if (mode == "quit") {
        platform::Application::Quit();
        platform::ObjectPool::SetCurrent(nullptr);
        return 0;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        pause();
}
