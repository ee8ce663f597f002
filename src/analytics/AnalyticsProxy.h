#pragma once
// The one object all Parts report analytics through: it keeps the context of the present
// run (written by the game controller) and forwards each event to its providers in order.
// With no provider registered an event reaches nobody.

#include <string>
#include <string_view>
#include <vector>

#include "analytics/IAnalyticsProvider.h"
#include "platform/object/Component.h"

namespace game {

class AnalyticsProxy : public platform::Component {
public:
    static AnalyticsProxy* Current() { return current; }

    // Run context.
    float Score = 0.0f;
    int LevelIndex = 0;
    std::string LevelName;
    int LevelLength = 0;
    int LevelEntrance = 0;
    int LevelExit = 0;
    int AttemptsPerSession = 0;

    // Providers are not owned; a provider removes itself before it goes away.
    void AddProvider(IAnalyticsProvider* provider);
    void RemoveProvider(IAnalyticsProvider* provider);

    void ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                      std::string_view item, const AnalyticsData* data = nullptr);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline AnalyticsProxy* current = nullptr;
    std::vector<IAnalyticsProvider*> providers;
};

}  // namespace game
