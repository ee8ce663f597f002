#pragma once
// What the main scene holds between runs, built from the progress content: the shared coin
// and level values, the cosmetic items, the level progression and its rewards, the data
// manager (tagged "DataProvider") with the start-up load, the daily tasks and what keeps
// the player's earnings when the game stops.

#include <memory>
#include <vector>

#include "core/IntValue.h"
#include "store/PurchasableItem.h"

namespace platform {
class GameObject;
class JsonDocument;
class Scene;
}  // namespace platform

namespace game {
class BoomController;
class CatController;
class DailyTaskManager;
class GameController;
class GetPlayerDataStateLogic;
class ProgressionController;
class ServiceDataManager;
}  // namespace game

namespace game::content {
struct ProgressContent;
}

namespace game::scene {

struct ProgressParts {
    std::shared_ptr<IntValue> coins;
    std::shared_ptr<IntValue> level;
    std::vector<PurchasableItemPtr> items;
    std::shared_ptr<ProgressionController> progression;
    ServiceDataManager* data = nullptr;
    GetPlayerDataStateLogic* loader = nullptr;
    DailyTaskManager* tasks = nullptr;
    int healthPrice = 0;
};

// The controller's settings, before its creation step: the shared values, the items it
// follows (skins with the cat's clips redrawn in their art, from the cat's animations when
// given), the level progression.
ProgressParts PrepareProgress(const content::ProgressContent& content,
                              const platform::JsonDocument* catAnimations, GameController& gc);
// The skin of the cat's body and head follows the equipped skin.
void DressCat(CatController& cat, const ProgressParts& parts);
// The explosion follows the equipped "boom" item: each draws the explosion's clip in its
// own pictures, named as its icon without the frame number ("Effects/boom_confetti_3" is
// drawn from "Effects/boom_confetti_0", "_1", ...). Before the explosion's creation step.
void DressBoom(BoomController& boom, const ProgressParts& parts,
               const platform::JsonDocument* catAnimations);
// The scene objects: the data manager and its load, the rewards, the daily tasks, and the
// keepers (one also on the pause state, so the game's own pause keeps the earnings too).
void BuildProgressParts(platform::Scene& scene, const content::ProgressContent& content,
                        GameController& gc, platform::GameObject& pauseState, ProgressParts& parts);
// The start-up load: the stored data into the profile, 1006 and 1007, the day's tasks, 1011.
void LoadPlayerData(ProgressParts& parts);

}  // namespace game::scene
