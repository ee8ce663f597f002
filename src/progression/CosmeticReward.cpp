/*
 * Reports a cosmetic reward and grants its item if the profile lacks it.
 */
#include "progression/CosmeticReward.h"

#include "analytics/AnalyticsProxy.h"
#include "core/GameController.h"
#include "data/ServiceDataManager.h"

namespace game {

void CosmeticReward::ClaimReward(GameController& controller) {
    if (AnalyticsProxy* analytics = AnalyticsProxy::Current())
        analytics->ItemAcquired(AcquisitionType::Soft, "lvl up", 1, "face");
    // The report above has already gone out, so a reward without an item, or with an owned one,
    // still counts there.
    if (!item || controller.Profile().HaveItem(item->prefName))
        return;
    if (ServiceDataManager* manager = ServiceDataManager::GetDataProvider()) {
        manager->GrantItem(item->prefName);
        itemUnlocked = true;
    }
}

}  // namespace game
