#pragma once
// One analytics service, as the proxy fans the game's events out to it; each provider
// translates them into its service's vocabulary. An operation a service has no word for
// does nothing (the defaults). Extra data is read-only: a provider that adds keys adds
// them to a copy of its own, so no provider sees another's keys.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// The analytics service's currency kinds.
enum class AcquisitionType : int { Soft = 0, Premium = 1 };
// The analytics service's store kinds.
enum class StoreType : int { Soft = 0, Premium = 1 };

// Extra event data; may be absent (null).
using AnalyticsData = std::map<std::string, std::variant<std::string, int, float, double>>;

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual void GameStarted() {}
    virtual void CompletedTutorial(float /*attempts*/) {}
    virtual void CatCollided(std::string_view /*room*/, int /*sequence*/,
                             const AnalyticsData* /*data*/) {}
    virtual void SessionEnded(std::string_view /*str*/, int /*num*/,
                              const AnalyticsData* /*data*/) {}
    virtual void StoreOpened(StoreType /*kind*/) {}
    virtual void CurrencyPurchased(std::string_view /*context*/, int /*price*/,
                                   std::string_view /*item*/, const AnalyticsData* /*data*/) {}
    virtual void CurrencySpent(AcquisitionType /*kind*/, std::string_view /*context*/,
                               int /*amount*/, std::string_view /*item*/,
                               const AnalyticsData* /*data*/) {}
    virtual void ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                              std::string_view item, const AnalyticsData* data) = 0;
};

}  // namespace game
