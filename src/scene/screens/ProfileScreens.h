#pragma once
// The menu's two pages as states of the menu: the main page ("Main") and the profile
// window ("Profile"): a tab for each kind of cosmetic item (tiles that buy and equip) and
// one for the day's tasks.

#include <vector>

#include "store/PurchasableItem.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {
class DailyTaskManager;
}

namespace game::scene::screens {

// `mainPage` is what the main page shows; the window is built under `menuScreen`. The
// profile button goes to the window. Adds the menu's page machine to `menuState`.
void BuildProfileWindow(platform::GameObject& menuState, platform::GameObject& menuScreen,
                        platform::GameObject& mainPage, platform::Button& profileButton,
                        const std::vector<PurchasableItemPtr>& items, DailyTaskManager* tasks);

}  // namespace game::scene::screens
