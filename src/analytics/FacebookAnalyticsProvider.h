#pragma once
// Reports the game's events as the social network's app events (not registered by the
// proxy; on the desktop the network is not available and the events go nowhere). Keys it
// adds go to its own copy of the data.

#include "analytics/IAnalyticsProvider.h"

namespace game {

class FacebookAnalyticsProvider : public IAnalyticsProvider {
public:
    void CompletedTutorial(float attempts) override;
    void CatCollided(std::string_view room, int sequence, const AnalyticsData* data) override;
    void SessionEnded(std::string_view str, int num, const AnalyticsData* data) override;
    void StoreOpened(StoreType kind) override;
    void CurrencySpent(AcquisitionType kind, std::string_view context, int amount,
                       std::string_view item, const AnalyticsData* data) override;
    void ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                      std::string_view item, const AnalyticsData* data) override;
};

}  // namespace game
