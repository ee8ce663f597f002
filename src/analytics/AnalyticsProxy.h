#pragma once
// The one object all Parts report analytics through: it keeps the context of the present
// run (written by the game controller) and forwards each event to its providers in order.
// With no provider registered an event reaches nobody. A provider that throws is logged
// and the others still get the event.
//
// When created it registers the engine provider and reports GameStarted. Before its first
// frame it follows the cats of `playersDB` (their fatal hits become CatCollided) and the
// coin asset `coins` (changes while a run's score is above 0 add up in CoinsPerSession).
// At the application's quit it reports SessionEnded with the attempts, the coins and the
// session's length in seconds.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/IAnalyticsProvider.h"
#include "platform/app/Application.h"
#include "platform/events/EventConnection.h"
#include "platform/object/Component.h"

namespace platform {
class GameObject;
}

namespace game {

enum class AdEventType { Offer, Start, Complete, Skip };

class CatController;
class IntValue;
class PlayersDB;

class AnalyticsProxy : public platform::Component {
public:
    static AnalyticsProxy* Current() { return current; }

    PlayersDB* playersDB = nullptr;
    IntValue* coins = nullptr;

    // Run context.
    float Score = 0.0f;
    int LevelIndex = 0;
    std::string LevelName;
    int LevelLength = 0;
    int LevelEntrance = 0;
    int LevelExit = 0;
    int AttemptsPerSession = 0;
    int CoinsPerSession = 0;

    // Providers are not owned; a provider removes itself before it goes away.
    void AddProvider(IAnalyticsProvider* provider);
    void RemoveProvider(IAnalyticsProvider* provider);
    std::size_t ProviderCount() const { return providers.size(); }

    void StoreOpened(StoreType kind);
    void CurrencyPurchased(std::string_view context, int price, std::string_view item,
                           const AnalyticsData* data = nullptr);
    void ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                      std::string_view item, const AnalyticsData* data = nullptr);
    void CurrencySpent(AcquisitionType kind, std::string_view context, int amount,
                       std::string_view item, const AnalyticsData* data = nullptr);
    void CompletedTutorial();
    // The ad offer screen's advertisement events go straight to the engine's analytics
    // service as its standard ad events ("ad_offer", "ad_start", "ad_complete", "ad_skip").
    void AdEvent(AdEventType event, bool rewarded, std::string_view placement);

    void OnCatHit(platform::GameObject* other);
    void Coins_OnVariableChange(int newVal, int delta);
    // What the application's quit does (also callable by tests).
    void OnApplicationQuit();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void ForEach(std::string_view event, const std::function<void(IAnalyticsProvider&)>& call);
    void Follow(CatController* cat);
    void Unfollow(CatController* cat);

    static inline AnalyticsProxy* current = nullptr;
    std::vector<IAnalyticsProvider*> providers;
    std::unique_ptr<IAnalyticsProvider> engineProvider;
    std::chrono::steady_clock::time_point timestamp;
    std::map<CatController*, platform::EventConnection> catHits;
    platform::EventConnection coinChanges;
    platform::EventConnection catAdded;
    platform::EventConnection catRemoved;
    platform::Application::Token quitToken = 0;
    bool sessionEnded = false;
};

}  // namespace game
