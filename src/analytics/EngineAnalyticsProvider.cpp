/*
 * Translates each game event into a name and a typed parameter map, then sends it to the
 * platform's current analytics service. The optional data is copied first and the event's own
 * fields are written over the copy, so the caller's map stays unchanged and a fixed field wins
 * over an entry with the same key. Gains and spendings share one helper and differ only in the
 * event name. Nothing is kept between calls.
 */
#include "analytics/EngineAnalyticsProvider.h"

#include "platform/services/AnalyticsService.h"

namespace game {
namespace {
using platform::AnalyticsParameters;

// Null data gives an empty map. Numbers are widened to the types used for parameters: an int 8
// becomes a 64-bit 8, a float 12.5 a double 12.5.
AnalyticsParameters With(const AnalyticsData* data) {
    AnalyticsParameters out;
    if (data == nullptr)
        return out;
    for (const auto& [key, value] : *data) {
        if (const auto* s = std::get_if<std::string>(&value))
            out[key] = *s;
        else if (const auto* i = std::get_if<int>(&value))
            out[key] = static_cast<std::int64_t>(*i);
        else if (const auto* f = std::get_if<float>(&value))
            out[key] = static_cast<double>(*f);
        else
            out[key] = std::get<double>(value);
    }
    return out;
}

void Send(std::string_view name, const AnalyticsParameters& parameters) {
    platform::AnalyticsService::Current().SendEvent(name, parameters);
}

// Every kind other than Premium is reported as "soft", including any added to the enum later.
std::string_view Currency(AcquisitionType kind) {
    return kind == AcquisitionType::Premium ? "premium" : "soft";
}

// An item event of the engine's service: coins or items gained or spent.
void SendItemEvent(std::string_view name, AcquisitionType kind, std::string_view context,
                   int amount, std::string_view item, const AnalyticsData* data) {
    AnalyticsParameters p = With(data);
    p["currency_type"] = std::string(Currency(kind));
    p["transaction_context"] = std::string(context);
    p["amount"] = static_cast<std::int64_t>(amount);
    p["item_id"] = std::string(item);
    Send(name, p);
}
}  // namespace

void EngineAnalyticsProvider::GameStarted() {
    Send("game_start", {});
}

void EngineAnalyticsProvider::CompletedTutorial(float attempts) {
    Send("tutorial_complete", {{"attempts", static_cast<double>(attempts)}});
}

void EngineAnalyticsProvider::CatCollided(std::string_view room, int sequence,
                                          const AnalyticsData* data) {
    // Starts from the caller's entries; a "level_name" or "level_index" among them is replaced by
    // the arguments.
    AnalyticsParameters p = With(data);
    p["level_name"] = std::string(room);
    p["level_index"] = static_cast<std::int64_t>(sequence);
    Send("level_complete", p);
}

// The first argument is ignored and "level_name" is always sent empty, so the key is present
// whatever the caller passes. The proxy passes 0 for `num`, so its sessions carry a "level_index"
// of 0.
void EngineAnalyticsProvider::SessionEnded(std::string_view, int num, const AnalyticsData* data) {
    AnalyticsParameters p = With(data);
    p["level_index"] = static_cast<std::int64_t>(num);
    p["level_name"] = std::string();
    Send("game_over", p);
}

void EngineAnalyticsProvider::StoreOpened(StoreType kind) {
    Send("store_opened", {{"type", std::string(kind == StoreType::Premium ? "premium" : "soft")}});
}

// Takes no AcquisitionType, so it builds its own map instead of using SendItemEvent and sends
// "price" where that helper sends "amount".
void EngineAnalyticsProvider::CurrencyPurchased(std::string_view context, int price,
                                                std::string_view item, const AnalyticsData* data) {
    AnalyticsParameters p = With(data);
    p["transaction_context"] = std::string(context);
    p["price"] = static_cast<std::int64_t>(price);
    p["item_id"] = std::string(item);
    Send("iap_transaction", p);
}

void EngineAnalyticsProvider::CurrencySpent(AcquisitionType kind, std::string_view context,
                                            int amount, std::string_view item,
                                            const AnalyticsData* data) {
    SendItemEvent("item_spent", kind, context, amount, item, data);
}

void EngineAnalyticsProvider::ItemAcquired(AcquisitionType kind, std::string_view context,
                                           int amount, std::string_view item,
                                           const AnalyticsData* data) {
    SendItemEvent("item_acquired", kind, context, amount, item, data);
}

}  // namespace game
