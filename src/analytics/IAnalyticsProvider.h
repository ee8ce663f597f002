#pragma once
// One analytics service, as the proxy fans the game's events out to it. The services'
// vocabulary comes with analytics; this is the part the run reports so far.

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// The analytics service's currency kinds.
enum class AcquisitionType : int { Soft = 0, Premium = 1 };

// Extra event data; may be absent (null).
using AnalyticsData = std::map<std::string, std::variant<std::string, int, float, double>>;

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual void ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                              std::string_view item, const AnalyticsData* data) = 0;
};

}  // namespace game
