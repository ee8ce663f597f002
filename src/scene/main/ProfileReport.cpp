/*
 * Gathers the player's state from the controller, its profile and the progress parts into plain
 * structs and writes them as one JSON text. The JSON writer reaches the members through the static
 * Fields templates, so a new member shows up in the output only once it is listed there too.
 */
#include "scene/main/ProfileReport.h"

#include <vector>

#include "core/GameController.h"
#include "data/SkinSetServerStruct.h"
#include "platform/json/Json.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskManager.h"
#include "scene/main/MainScene.h"

namespace game::scene {
namespace {

struct TaskReport {
    std::string name;
    int progress = 0;
    int max = 0;
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("name", self.name);
        v("progress", self.progress);
        v("max", self.max);
    }
};

struct Report {
    int coins = 0;
    int level = 0;
    int progress = 0;
    int best = 0;
    std::vector<std::string> items;
    std::vector<std::string> active;
    std::string skins;
    std::vector<TaskReport> tasks;
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("coins", self.coins);
        v("level", self.level);
        v("progress", self.progress);
        v("best", self.best);
        v("items", self.items);
        v("active", self.active);
        v("skins", self.skins);
        v("tasks", self.tasks);
    }
};

}  // namespace

std::string ProfileReport(const MainScene& main) {
    Report r;
    // Without a controller the defaults are reported: zeros, empty texts and empty lists.
    if (main.controller == nullptr)
        return platform::ToJson(r);
    const CatProfile& profile = main.controller->Profile();
    r.coins = profile.Coins()->Value();
    r.level = profile.Level()->Value();
    r.progress = profile.NextLevelProgress();
    r.best = main.controller->HighScore();
    for (const auto& item : profile.Items())
        r.items.push_back(item.ItemID);
    // Read from the live item objects, while `items` above comes from the profile's own records,
    // so neither list is derived from the other.
    for (const auto& item : main.progress.items) {
        if (item->Active())
            r.active.push_back(item->prefName);
    }
    r.skins = SkinSetServerStruct::FromDictionary(profile.ActiveSkins()).ToSting();
    if (main.progress.tasks != nullptr) {
        for (const auto& handle : main.progress.tasks->Tasks()) {
            // A handle whose task no longer exists gives null, and that task is left out.
            if (const DailyTask* t = handle.Get())
                r.tasks.push_back({t->TaskName, t->Progress, t->MaxProgress});
        }
    }
    return platform::ToJson(r);
}

}  // namespace game::scene
