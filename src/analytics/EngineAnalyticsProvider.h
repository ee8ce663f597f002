#pragma once
// Reports the game's events to the engine's analytics service as its standard events
// ("game_start", "level_complete", "game_over", "store_opened", "iap_transaction",
// "item_spent", "item_acquired", "tutorial_complete").

#include "analytics/IAnalyticsProvider.h"

namespace game {

class EngineAnalyticsProvider : public IAnalyticsProvider {
public:
    void GameStarted() override;
    void CompletedTutorial(float attempts) override;
    void CatCollided(std::string_view room, int sequence, const AnalyticsData* data) override;
    void SessionEnded(std::string_view str, int num, const AnalyticsData* data) override;
    void StoreOpened(StoreType kind) override;
    void CurrencyPurchased(std::string_view context, int price, std::string_view item,
                           const AnalyticsData* data) override;
    void CurrencySpent(AcquisitionType kind, std::string_view context, int amount,
                       std::string_view item, const AnalyticsData* data) override;
    void ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                      std::string_view item, const AnalyticsData* data) override;
};

}  // namespace game
