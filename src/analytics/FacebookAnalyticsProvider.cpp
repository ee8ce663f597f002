/*
 * Turns game events into app events made of a name, one float value and a map of text parameters,
 * and passes them to the current social network. Each method picks which number becomes the value,
 * such as attempts or an amount, and puts the rest into the map as text.
 */
#include "analytics/FacebookAnalyticsProvider.h"

#include <string>

#include "platform/services/SocialNetwork.h"

namespace game {
namespace {
platform::SocialEventParameters Copy(const AnalyticsData* data) {
    platform::SocialEventParameters out;
    if (data == nullptr)
        return out;
    for (const auto& [key, value] : *data) {
        // Everything ends up as text. std::to_string writes floats and doubles with six decimals,
        // so 12.5 becomes "12.500000" while an int 7 becomes "7".
        if (const auto* s = std::get_if<std::string>(&value))
            out[key] = *s;
        else if (const auto* i = std::get_if<int>(&value))
            out[key] = std::to_string(*i);
        else if (const auto* f = std::get_if<float>(&value))
            out[key] = std::to_string(*f);
        else
            out[key] = std::to_string(std::get<double>(value));
    }
    return out;
}

void Log(std::string_view name, float value, const platform::SocialEventParameters& p) {
    platform::SocialNetwork::Current().LogAppEvent(name, value, p);
}
}  // namespace

void FacebookAnalyticsProvider::CompletedTutorial(float attempts) {
    Log("fb_mobile_tutorial_completion", attempts, {});
}

void FacebookAnalyticsProvider::CatCollided(std::string_view room, int sequence,
                                            const AnalyticsData* data) {
    platform::SocialEventParameters p = Copy(data);
    p["room"] = std::string(room);
    p["sequence"] = std::to_string(sequence);
    Log("CatCollided", 1.0f, p);
}

void FacebookAnalyticsProvider::SessionEnded(std::string_view, int num, const AnalyticsData* data) {
    Log("SessionEnded", static_cast<float>(num), Copy(data));
}

void FacebookAnalyticsProvider::StoreOpened(StoreType kind) {
    // Sends the enum's number, not a name, so reordering StoreType would change the meaning of the
    // reported values.
    Log("fb_mobile_content_view", 1.0f, {{"type", std::to_string(static_cast<int>(kind))}});
}

// The acquisition type is dropped, so premium and soft spending look the same here unless `data`
// tells them apart.
void FacebookAnalyticsProvider::CurrencySpent(AcquisitionType, std::string_view context, int amount,
                                              std::string_view item, const AnalyticsData* data) {
    platform::SocialEventParameters p = Copy(data);
    p["item"] = std::string(item);
    p["context"] = std::string(context);
    Log("fb_mobile_spent_credits", static_cast<float>(amount), p);
}

void FacebookAnalyticsProvider::ItemAcquired(AcquisitionType, std::string_view context, int amount,
                                             std::string_view item, const AnalyticsData* data) {
    platform::SocialEventParameters p = Copy(data);
    p["item"] = std::string(item);
    p["context"] = std::string(context);
    // The amount travels as a float, which is exact for whole numbers up to 16,777,216; 16,777,217
    // would arrive as 16,777,216.
    Log("ItemAcquired", static_cast<float>(amount), p);
}

}  // namespace game
