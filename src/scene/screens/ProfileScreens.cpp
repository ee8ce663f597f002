/*
 * Builds the profile window and the two menu states around it. Items are sorted by kind into pages
 * of tiles, the day's tasks get a page of three rows, and a row of tabs switches between the
 * pages. The order matters: states first, then the window, then the pages, then the tabs, because
 * a tab needs the full list of pages to know which ones to hide. Click handlers hold handles, not
 * references, so a press does nothing once its target is gone. The task rows and their colours sit
 * in shared vectors, because the handlers use them long after the build has returned.
 */
#include "scene/screens/ProfileScreens.h"

#include <array>
#include <memory>
#include <string>

#include "platform/object/Scene.h"
#include "platform/state/StateMachine.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskManager.h"
#include "progression/TaskInterface.h"
#include "scene/SpriteLookup.h"
#include "scene/screens/ScreenKit.h"
#include "store/PurchasableEffect.h"
#include "store/UnlockButton.h"
#include "ui/MainMenuStateLogic.h"
#include "ui/ProfileStateLogic.h"
#include "ui/ProfileWindowTab.h"

namespace game::scene::screens {
namespace {

using platform::GameObject;
using platform::Vec2;

// With kRows this sets the page's capacity and the tile grid; the -150 start and 150 step in Tile
// centre exactly three columns, so a change here needs new positions there.
constexpr int kColumns = 3;
constexpr int kRows = 2;  // six tiles a page: as many items as a kind has

// `type` is compared with an item's prefType, and `phrase` labels the tab. The order of the table
// is the order of the tabs from left to right.
struct Kind {
    const char* type;
    const char* phrase;
};
constexpr std::array<Kind, 4> kKinds{{{"skin", "profile_tab_skins"},
                                      {"eyes", "profile_tab_eyes"},
                                      {"boom", "profile_tab_boom"},
                                      {"run", "profile_tab_run"}}};

// Builds one item's tile and the buy button below it. The index fills rows from the left: index 4
// gives column 1 and row 1, so the tile is centred at x = 0, y = 120 - 235 = -115, and its buy
// button at y = -213. The 235 step leaves room for that button between the two rows of tiles.
void Tile(GameObject& page, const PurchasableItemPtr& item, int index) {
    const float x = -150.0f + 150.0f * static_cast<float>(index % kColumns);
    const float y = 120.0f - 235.0f * static_cast<float>(index / kColumns);
    GameObject& tile = Box(page, "Tile " + item->prefName, {0.5f, 0.5f}, {x, y}, {136, 136});
    auto& frame = Picture(tile, "UI/frame_item", {0.3f, 0.3f, 0.35f, 1});
    tile.AddComponent<platform::Button>();
    GameObject& selected = Fill(tile, "Selected");
    auto& selectedImage = Picture(selected, "UI/frame_item_selected", {0.9f, 0.8f, 0.2f, 0.6f});
    // The overlay and the icon lie over the tile's own button, so neither may take the taps meant
    // for it.
    selectedImage.raycastTarget = false;
    GameObject& icon = Box(tile, "Icon", {0.5f, 0.5f}, {0, 6}, {96, 96});
    auto& iconImage = Picture(icon, "", {1, 1, 1, 1});
    iconImage.raycastTarget = false;
    iconImage.preserveAspect = true;
    auto& level = Plain(tile, "Level", {0.5f, 0.0f}, {0, 16}, {130, 28}, 18, true);
    // The tile is switched off while its component is added and wired, then on again, so that the
    // component does not start with its item and pictures still unset. The buy button below is
    // built in the same way.
    tile.SetActive(false);
    auto& effect = tile.AddComponent<PurchasableEffect>();
    effect.purchasableItems = {item};
    effect.frame = &selectedImage;
    effect.effectIcon = &iconImage;
    effect.levelText = &level;
    tile.SetActive(true);
    (void)frame;

    GameObject& buy = Box(page, "Buy " + item->prefName, {0.5f, 0.5f}, {x, y - 98}, {136, 54});
    Picture(buy, "UI/btn_orange_normal", {0.9f, 0.6f, 0.2f, 1});
    auto& button = buy.AddComponent<platform::Button>();
    button.normalSprite = FindSprite("UI/btn_orange_normal");
    button.pressedSprite = FindSprite("UI/btn_orange_pressed");
    button.disabledSprite = FindSprite("UI/btn_orange_disabled");
    GameObject& coin = Box(buy, "Coin", {0.0f, 0.5f}, {26, 2}, {30, 30});
    Picture(coin, "UI/icon_coin", {1, 0.8f, 0.2f, 1}).raycastTarget = false;
    auto& price = Plain(buy, "Price", {0.5f, 0.5f}, {14, 2}, {96, 40}, 22, true);
    buy.SetActive(false);
    auto& unlock = buy.AddComponent<UnlockButton>();
    // The buy button works on the tile's effect, so the tile has to be complete before this half
    // is built. Price and required level are copied here once; a later change to the item would
    // not reach the button.
    unlock.target = &effect;
    unlock.cointText = &price;
    unlock.cost = item->price;
    unlock.requiredlevel = item->requirelevel;
    buy.SetActive(true);
}

}  // namespace

// Adds the "Main" and "Profile" states under `menuState` and the window under `menuScreen`. The
// items must not be null, as their fields are read at once. `tasks` may be null, and then the task
// rows stay hidden; otherwise it is kept as a plain pointer, so the manager must outlive the
// window's buttons.
void BuildProfileWindow(GameObject& menuState, GameObject& menuScreen, GameObject& mainPage,
                        platform::Button& profileButton,
                        const std::vector<PurchasableItemPtr>& items, DailyTaskManager* tasks) {
    platform::Scene& scene = menuState.scene();
    GameObject& mainState = scene.CreateObject("Main", &menuState);
    mainState.SetActive(false);
    auto& main = mainState.AddComponent<MainMenuStateLogic>();
    main.menuScreenVisuals = &mainPage;
    GameObject& profileState = scene.CreateObject("Profile", &menuState);
    profileState.SetActive(false);
    auto& profile = profileState.AddComponent<ProfileStateLogic>();
    {
        const platform::Handle<MainMenuStateLogic> h(&main);
        profileButton.onClick.Bind("MainMenuStateLogic.OnProfileMenu", [h] {
            if (MainMenuStateLogic* m = h.Get())
                m->OnProfileMenu();
        });
    }

    GameObject& window = Box(menuScreen, "ProfileWindow", {0.5f, 0.5f}, {0, 0}, {510, 860});
    Picture(window, "UI/panel_dark", {0.1f, 0.1f, 0.15f, 0.97f});
    Phrase(window, "ProfileTitle", "profile_title", {0.5f, 1.0f}, {0, -45}, {460, 56}, 34, true);
    profile.windowVisuals = &window;

    // The pages first, so each tab knows all of them.
    std::vector<GameObject*> pages;
    std::vector<std::string> tabPhrases;
    for (const Kind& k : kKinds) {
        std::vector<PurchasableItemPtr> ofKind;
        // Items keep the order of the list, and those of a kind past the sixth get no tile.
        for (const auto& item : items)
            if (item->prefType == k.type && ofKind.size() < kColumns * kRows)
                ofKind.push_back(item);
        // A kind without items gets neither a page nor a tab, and the remaining tabs grow wider to
        // fill the row.
        if (ofKind.empty())
            continue;
        GameObject& page =
            Box(window, std::string("Page ") + k.type, {0.5f, 0.5f}, {0, -10}, {480, 600});
        for (std::size_t i = 0; i < ofKind.size(); ++i)
            Tile(page, ofKind[i], static_cast<int>(i));
        pages.push_back(&page);
        tabPhrases.emplace_back(k.phrase);
    }
    GameObject& taskPage = Box(window, "Page tasks", {0.5f, 0.5f}, {0, -10}, {480, 600});
    // Shared, because showTasks is created while both lists are still empty and is then copied
    // into the handlers. The copies see the rows added further down. Both lists must grow
    // together, as row r takes its colour from entry r.
    auto rows = std::make_shared<std::vector<platform::Handle<TaskInterface>>>();
    auto rowColors = std::make_shared<std::vector<platform::Color>>();
    // The rows show the manager's live tasks; a row without a task is hidden, and a reused
    // row starts from the template's colour (a finished task's colour is its own).
    const auto showTasks = [rows, rowColors, tasks] {
        const auto* live = tasks != nullptr ? &tasks->Tasks() : nullptr;
        for (std::size_t r = 0; r < rows->size(); ++r) {
            TaskInterface* row = (*rows)[r].Get();
            if (row == nullptr)
                continue;
            Achiveable* task = live != nullptr && r < live->size() ? (*live)[r].Get() : nullptr;
            // The colour goes back before SetTask runs, so a colour that the new task puts on the
            // row is not wiped out again.
            if (platform::UiImage* b = row->BackgroundImage.Get())
                b->color = (*rowColors)[r];
            row->SetTask(task);
            row->gameObject().SetActive(task != nullptr);
        }
    };
    // Rows are centred 95, 245 and 395 below the page's top; at 134 high they leave a gap of 16.
    // The number of rows is also the limit on tasks shown.
    for (int i = 0; i < 3; ++i) {
        GameObject& row = Box(taskPage, "Task " + std::to_string(i), {0.5f, 1.0f},
                              {0, -95.0f - 150.0f * static_cast<float>(i)}, {460, 134});
        auto& background = Picture(row, "UI/panel", {0.25f, 0.25f, 0.3f, 1});
        rowColors->push_back(background.color);
        auto& ui = row.AddComponent<TaskInterface>();
        // A press on a finished task's row collects its reward.
        const platform::Handle<TaskInterface> collect(&ui);
        row.AddComponent<platform::Button>().onClick.Bind("TaskInterface.CollectTaskReward",
                                                          [collect, showTasks] {
                                                              if (TaskInterface* r = collect.Get())
                                                                  r->CollectTaskReward();
                                                              // All the rows are filled again, not just the
                                                              // pressed one, since collecting may change what the
                                                              // manager's list holds.
                                                              showTasks();
                                                          });
        ui.BackgroundImage = &background;
        GameObject& icon = Box(row, "Icon", {0.0f, 0.5f}, {56, 0}, {80, 80});
        ui.Icon = &Picture(icon, "", {1, 1, 1, 1});
        ui.Title = &Plain(row, "Title", {0.0f, 1.0f}, {270, -32}, {330, 40}, 26, true);
        ui.Title->SetColor({0.1f, 0.1f, 0.15f, 1});
        ui.Description = &Plain(row, "Description", {0.0f, 0.5f}, {270, -4}, {330, 36}, 20);
        ui.Description->SetColor({0.15f, 0.15f, 0.2f, 1});
        GameObject& bar = Box(row, "Bar", {0.0f, 0.0f}, {270, 28}, {320, 22});
        Picture(bar, "UI/gauge_bg", {0.2f, 0.2f, 0.25f, 1});
        GameObject& fill = Fill(bar, "Fill");
        ui.ProgressFill = &Picture(fill, "UI/gauge_fill_green", {0.3f, 0.8f, 0.4f, 1});
        ui.ProgressFill->fillMethod = platform::FillMethod::Horizontal;
        rows->emplace_back(&ui);
    }
    // The tasks page must stay the last one: the tab loop recognises it by its position. `pages`
    // and `tabPhrases` are also read by the same index, so they have to be extended together.
    pages.push_back(&taskPage);
    tabPhrases.emplace_back("profile_tab_tasks");

    // The tabs along the top, as wide as the window allows.
    const float tabWidth = 480.0f / static_cast<float>(pages.size());
    platform::Button* first = nullptr;
    auto tabLooks = std::make_shared<std::vector<platform::Handle<platform::UiImage>>>();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // With all four kinds there are five pages and a tab step of 96: the centres run from 15 +
        // 48 = 63 to 447, each tab is 90 wide, and the row keeps 15 clear at both sides of the 510
        // wide window.
        GameObject& t =
            Box(window, "Tab " + tabPhrases[i], {0.0f, 1.0f},
                {15.0f + tabWidth * (static_cast<float>(i) + 0.5f), -110}, {tabWidth - 6, 60});
        auto& image = Picture(t, "UI/tab_inactive", {0.3f, 0.3f, 0.4f, 1});
        auto& button = t.AddComponent<platform::Button>();
        auto& label =
            Phrase(t, "Label", tabPhrases[i], {0.5f, 0.5f}, {0, 0}, {tabWidth - 8, 56}, 15, true);
        auto* labelText = label.gameObject().GetComponent<platform::Text>();
        labelText->SetColor({0.2f, 0.15f, 0.25f, 1});
        labelText->SetWrap(false);
        tabLooks->emplace_back(&image);
        auto& tab = t.AddComponent<ProfileWindowTab>();
        tab.page = pages[i];
        for (GameObject* other : pages)
            if (other != pages[i])
                tab.otherPages.emplace_back(other);
        const platform::Handle<ProfileWindowTab> h(&tab);
        const platform::Handle<platform::UiImage> look(&image);
        const bool tasksTab = i + 1 == pages.size();
        // Shows the tab's page, then repaints all the tabs so that only the pressed one looks
        // active. The task rows are filled on this press, so they match the manager's list each
        // time the tasks tab is chosen.
        button.onClick.Bind("ProfileWindowTab.Show", [h, look, tabLooks, showTasks, tasksTab] {
            if (ProfileWindowTab* tb = h.Get())
                tb->Show();
            for (const auto& l : *tabLooks)
                if (platform::UiImage* other = l.Get())
                    other->sprite =
                        FindSprite(other == look.Get() ? "UI/tab_active" : "UI/tab_inactive");
            if (tasksTab)
                showTasks();
        });
        // The leftmost tab: the first kind that has items, or the tasks tab when there are none at
        // all.
        if (first == nullptr)
            first = &button;
    }
    profile.firstTab = first;

    auto& back = TextButton(window, "ProfileBack", "orange", "profile_back", {0.5f, 0.0f}, {0, 60},
                            {240, 80});
    {
        const platform::Handle<ProfileStateLogic> h(&profile);
        back.onClick.Bind("ProfileStateLogic.OnWindowClose", [h] {
            if (ProfileStateLogic* p = h.Get())
                p->OnWindowClose();
        });
    }
    CloseOnBack(window, back);
    window.SetActive(false);
    // The name given here is that of the child state created at the top, so the two have to be
    // changed together.
    menuState.AddComponent<platform::StateMachine>("Main");
}

}  // namespace game::scene::screens
