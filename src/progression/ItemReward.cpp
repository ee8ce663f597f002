/*
 * Grants the item named by ItemID through the data provider; with no provider nothing is granted
 * and an error is logged.
 */
#include "progression/ItemReward.h"

#include "core/GameController.h"
#include "data/ServiceDataManager.h"
#include "platform/log/Log.h"

namespace game {

void ItemReward::ClaimReward(GameController& gc) {
    controller = &gc;
    if (ServiceDataManager* manager = ServiceDataManager::GetDataProvider()) {
        manager->GrantItem(ItemID);
    } else {
        platform::Log::Error("ItemReward: no data provider, cannot grant " + ItemID);
    }
}

}  // namespace game
