/*
 * Gathers game signals (cat hits, coin changes, application quit) and direct calls from other
 * code, and fans them out to the registered providers. Nearly all events pass through ForEach,
 * which isolates one provider's failure from the next; AdEvent alone goes directly to the platform
 * service. Subscriptions are made in OnCreate and OnStart and given up in OnDestroy, since their
 * handlers point back at this object. The run context is read at the moment of a hit, so it has to
 * be up to date before the hit is signalled.
 */
#include "analytics/AnalyticsProxy.h"

#include <algorithm>
#include <exception>

#include "analytics/EngineAnalyticsProvider.h"
#include "cat/CatController.h"
#include "cat/ICatHitEffect.h"
#include "core/IntValue.h"
#include "core/InterfaceRef.h"
#include "data/PlayersDB.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/services/AnalyticsService.h"

namespace game {

void AnalyticsProxy::OnCreate() {
    // The most recently created proxy becomes the current one, replacing any earlier one.
    current = this;
    AttemptsPerSession = 0;
    CoinsPerSession = 0;
    timestamp = std::chrono::steady_clock::now();
    engineProvider = std::make_unique<EngineAnalyticsProvider>();
    // Has to come before the GameStarted report below, or the engine provider would miss that
    // event.
    AddProvider(engineProvider.get());
    // The quit callback holds a handle instead of `this` and tests it before use, so a quit that
    // arrives after the component is gone does nothing.
    const platform::Handle<AnalyticsProxy> self(this);
    quitToken = platform::Application::OnQuit([self] {
        if (AnalyticsProxy* p = self.Get())
            p->OnApplicationQuit();
    });
    ForEach("GameStarted", [](IAnalyticsProvider& p) { p.GameStarted(); });
}

void AnalyticsProxy::OnStart() {
    if (playersDB != nullptr) {
        // Cats already present are followed first, then the add event covers later ones. Follow
        // skips cats it knows, so one seen both ways is still connected once.
        for (CatController* cat : playersDB->GetCats())
            Follow(cat);
        catAdded = playersDB->OnCatAddChange.Connect([this](CatController* cat) { Follow(cat); });
        catRemoved =
            playersDB->OnCatRemovedChange.Connect([this](CatController* cat) { Unfollow(cat); });
    }
    if (coins != nullptr)
        coinChanges = coins->OnVariableChange.Connect(
            [this](int newVal, int delta) { Coins_OnVariableChange(newVal, delta); });
}

void AnalyticsProxy::OnDestroy() {
    platform::Application::RemoveQuitSubscriber(quitToken);
    catHits.clear();
    catAdded = {};
    catRemoved = {};
    coinChanges = {};
    // Cleared only if it still points here, so destroying an older proxy leaves a newer one in
    // place.
    if (current == this)
        current = nullptr;
}

// Connects to the hit event of the effect found among the cat's children. A null cat or one
// already in catHits is ignored, which keeps a hit from being reported twice. A cat without such
// an effect gets no entry, so a later call can try again.
void AnalyticsProxy::Follow(CatController* cat) {
    if (cat == nullptr || catHits.count(cat) != 0)
        return;
    const auto hit = InterfaceRef<ICatHitEffect>::InChildren(cat->gameObject());
    if (!hit)
        return;
    catHits.emplace(
        cat, hit->CatHitEvent().Connect([this](platform::GameObject* other) { OnCatHit(other); }));
}

void AnalyticsProxy::Unfollow(CatController* cat) {
    catHits.erase(cat);
}

// Null is ignored but duplicates are not: a provider added twice receives every forwarded event
// twice, until RemoveProvider drops both entries.
void AnalyticsProxy::AddProvider(IAnalyticsProvider* provider) {
    if (provider != nullptr)
        providers.push_back(provider);
}

void AnalyticsProxy::RemoveProvider(IAnalyticsProvider* provider) {
    providers.erase(std::remove(providers.begin(), providers.end(), provider), providers.end());
}

// Calls the providers in the order they were added. `event` serves only the log text. One added
// during the pass gets its first event with the next call, because the loop runs over the copy.
void AnalyticsProxy::ForEach(std::string_view event,
                             const std::function<void(IAnalyticsProvider&)>& call) {
    // A copy: a provider may remove itself while it is called.
    const std::vector<IAnalyticsProvider*> list = providers;
    for (IAnalyticsProvider* p : list) {
        try {
            call(*p);
        } catch (const std::exception& e) {
            platform::Log::Error("Analytics provider failed on " + std::string(event) + ": " +
                                 e.what());
        } catch (...) {
            // Catches thrown values not derived from std::exception, which carry no message to
            // log.
            platform::Log::Error("Analytics provider failed on " + std::string(event));
        }
    }
}

void AnalyticsProxy::StoreOpened(StoreType kind) {
    ForEach("StoreOpened", [&](IAnalyticsProvider& p) { p.StoreOpened(kind); });
}

void AnalyticsProxy::CurrencyPurchased(std::string_view context, int price, std::string_view item,
                                       const AnalyticsData* data) {
    ForEach("CurrencyPurchased",
            [&](IAnalyticsProvider& p) { p.CurrencyPurchased(context, price, item, data); });
}

void AnalyticsProxy::ItemAcquired(AcquisitionType kind, std::string_view context, int amount,
                                  std::string_view item, const AnalyticsData* data) {
    ForEach("ItemAcquired",
            [&](IAnalyticsProvider& p) { p.ItemAcquired(kind, context, amount, item, data); });
}

void AnalyticsProxy::CurrencySpent(AcquisitionType kind, std::string_view context, int amount,
                                   std::string_view item, const AnalyticsData* data) {
    ForEach("CurrencySpent",
            [&](IAnalyticsProvider& p) { p.CurrencySpent(kind, context, amount, item, data); });
}

void AnalyticsProxy::CompletedTutorial() {
    const float attempts = static_cast<float>(AttemptsPerSession);
    ForEach("CompletedTutorial", [&](IAnalyticsProvider& p) { p.CompletedTutorial(attempts); });
}

void AnalyticsProxy::AdEvent(AdEventType event, bool rewarded, std::string_view placement) {
    // Indexed by the enum's value, so the order must match AdEventType: Offer is 0 and gives
    // "ad_offer", Skip is 3 and gives "ad_skip". Changing one means changing the other.
    static constexpr std::string_view kNames[] = {"ad_offer", "ad_start", "ad_complete", "ad_skip"};
    platform::AnalyticsService::Current().SendEvent(
        kNames[static_cast<int>(event)],
        {{"rewarded", std::int64_t{rewarded ? 1 : 0}}, {"placement", std::string(placement)}});
}

// `data` lives on the stack, so the pointer handed to providers is valid only during the call. A
// null `other` gives an empty reason.
void AnalyticsProxy::OnCatHit(platform::GameObject* other) {
    AnalyticsData data;
    data["score"] = Score;
    data["reason"] = other != nullptr ? other->Name() : std::string();
    data["level_length"] = LevelLength;
    data["level_entrance"] = LevelEntrance;
    data["level_exit"] = LevelExit;
    ForEach("CatCollided",
            [&](IAnalyticsProvider& p) { p.CatCollided(LevelName, LevelIndex, &data); });
}

void AnalyticsProxy::Coins_OnVariableChange(int /*newVal*/, int delta) {
    if (Score > 0.0f) {
        // Added in 64 bits and then clamped, so the total stops at the int limits instead of
        // overflowing: 2,147,483,000 + 1,000 is stored as 2,147,483,647. A negative delta lowers
        // the total.
        const long long sum = static_cast<long long>(CoinsPerSession) + delta;
        CoinsPerSession = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
    }
}

void AnalyticsProxy::OnApplicationQuit() {
    if (sessionEnded)
        return;
    // Set before the providers are called, so a second quit, even one raised during the report,
    // sends nothing more.
    sessionEnded = true;
    catHits.clear();
    AnalyticsData data;
    data["attempts"] = AttemptsPerSession;
    data["coins"] = CoinsPerSession;
    // Taken from the steady clock, so changing the system time during play does not distort the
    // length.
    data["session_duration"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - timestamp).count();
    ForEach("SessionEnded", [&](IAnalyticsProvider& p) { p.SessionEnded("", 0, &data); });
    coinChanges = {};
}

}  // namespace game
