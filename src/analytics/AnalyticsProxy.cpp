#include "analytics/AnalyticsProxy.h"

#include <algorithm>

namespace game {

void AnalyticsProxy::OnCreate() {
    current = this;
}

void AnalyticsProxy::OnDestroy() {
    if (current == this)
        current = nullptr;
}

void AnalyticsProxy::AddProvider(IAnalyticsProvider* provider) {
    if (provider != nullptr)
        providers.push_back(provider);
}

void AnalyticsProxy::RemoveProvider(IAnalyticsProvider* provider) {
    providers.erase(std::remove(providers.begin(), providers.end(), provider), providers.end());
}

void AnalyticsProxy::ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                                  std::string_view item, const AnalyticsData* data) {
    for (IAnalyticsProvider* p : providers)
        p->ItemAcquired(kind, context, amount, item, data);
}

}  // namespace game
