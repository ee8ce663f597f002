/*
 * Copies backend answers field by field out of JSON nodes into plain records. Each parser looks up
 * a named list or object, walks it up to a limit and skips the elements it cannot use, so one bad
 * element costs only itself. Texts and signed 32-bit numbers pass through two shared helpers,
 * which keeps length and range checks in one place. No state is kept between calls.
 */
#include "data/PlayfabParse.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {
namespace {
using platform::JsonNode;
using platform::JsonType;

// An absent or non-text node gives "", so callers cannot tell it from an empty text. A text of
// 5000 bytes comes back as its first 4096.
std::string Text(JsonNode n) {
    const auto s = n.GetString();
    if (!s)
        return {};
    return std::string(s->substr(0, PlayfabParse::kMaxText));
}

// Reads 64 bits first and then checks the range, because a direct cast would wrap: 2147483648
// gives nullopt here instead of a negative number.
std::optional<std::int32_t> Int32(JsonNode n) {
    const auto v = n.GetInt64();
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}
}  // namespace

LoginResult PlayfabParse::Login(JsonNode data) {
    LoginResult r;
    r.PlayFabId = Text(data.Find("PlayFabId"));
    r.NewlyCreated = data.Find("NewlyCreated").GetBool().value_or(false);
    return r;
}

GetUserDataResult PlayfabParse::UserData(JsonNode data) {
    GetUserDataResult r;
    const JsonNode map = data.Find("Data");
    // The limit counts positions visited, so a skipped record still uses one up.
    for (std::size_t i = 0; i < map.Size() && i < kMaxItems; ++i) {
        const JsonNode record = map.At(i);
        if (!record.Is(JsonType::Object))
            continue;
        r.Data[std::string(map.KeyAt(i))] = UserDataRecord{Text(record.Find("Value"))};
    }
    return r;
}

GetUserInventoryResult PlayfabParse::Inventory(JsonNode data) {
    GetUserInventoryResult r;
    const JsonNode vc = data.Find("VirtualCurrency");
    for (std::size_t i = 0; i < vc.Size() && i < kMaxEntries; ++i) {
        // This tests presence, not value: a balance of 0 is stored, while an out-of-range one
        // leaves the currency out of the map.
        if (const auto v = Int32(vc.At(i)))
            r.VirtualCurrency[std::string(vc.KeyAt(i))] = *v;
    }
    const JsonNode items = data.Find("Inventory");
    for (std::size_t i = 0; i < items.Size() && i < kMaxItems; ++i) {
        const JsonNode item = items.At(i);
        const std::string id = Text(item.Find("ItemId"));
        if (id.empty())
            continue;
        r.Inventory.push_back({id, Text(item.Find("DisplayName")), Text(item.Find("Annotation"))});
    }
    return r;
}

GetCatalogItemsResult PlayfabParse::Catalog(JsonNode data) {
    GetCatalogItemsResult r;
    const JsonNode items = data.Find("Catalog");
    for (std::size_t i = 0; i < items.Size() && i < kMaxItems; ++i) {
        const JsonNode item = items.At(i);
        CatalogItem c;
        c.ItemId = Text(item.Find("ItemId"));
        if (c.ItemId.empty())
            continue;
        c.DisplayName = Text(item.Find("DisplayName"));
        const JsonNode prices = item.Find("VirtualCurrencyPrices");
        for (std::size_t j = 0; j < prices.Size() && j < kMaxEntries; ++j) {
            // Prices are unsigned, unlike balances: 3000000000 fits here though Int32 would refuse
            // it. A refused price is left out and the item stays.
            const auto v = prices.At(j).GetUInt64();
            if (v && *v <= UINT32_MAX)
                c.VirtualCurrencyPrices[std::string(prices.KeyAt(j))] =
                    static_cast<std::uint32_t>(*v);
        }
        r.Catalog.push_back(std::move(c));
    }
    return r;
}

GetLeaderboardResult PlayfabParse::Leaderboard(JsonNode data) {
    GetLeaderboardResult r;
    const JsonNode list = data.Find("Leaderboard");
    // Here the limit counts accepted entries: if 3 of the first 103 are unreadable, the loop goes
    // on to the 103rd to fill 100.
    for (std::size_t i = 0; i < list.Size() && r.Leaderboard.size() < kMaxEntries; ++i) {
        const JsonNode e = list.At(i);
        const auto position = Int32(e.Find("Position"));
        const auto value = Int32(e.Find("StatValue"));
        if (!e.Is(JsonType::Object) || !position || !value || *position < 0)
            continue;
        PlayerLeaderboardEntry entry;
        entry.PlayFabId = Text(e.Find("PlayFabId"));
        entry.Position = *position;
        entry.StatValue = *value;
        const JsonNode profile = e.Find("Profile");
        // A Profile object wins even when it has no name; the entry's own DisplayName is read only
        // when there is no such object.
        if (profile.Is(JsonType::Object)) {
            entry.HasProfile = true;
            entry.Profile.DisplayName = Text(profile.Find("DisplayName"));
            entry.Profile.AvatarUrl = Text(profile.Find("AvatarUrl"));
            const JsonNode linked = profile.Find("LinkedAccounts");
            for (std::size_t j = 0; j < linked.Size() && j < 16; ++j) {
                const JsonNode a = linked.At(j);
                if (!a.Is(JsonType::Object))
                    continue;
                entry.Profile.LinkedAccounts.push_back(
                    {Text(a.Find("Platform")), Text(a.Find("Username"))});
            }
        } else if (const auto name = e.Find("DisplayName"); name.Is(JsonType::String)) {
            entry.Profile.DisplayName = Text(name);
        }
        r.Leaderboard.push_back(std::move(entry));
    }
    return r;
}

// On failure balance keeps the caller's value.
bool PlayfabParse::Balance(JsonNode data, int& balance) {
    const auto v = Int32(data.Find("Balance"));
    if (!v)
        return false;
    balance = *v;
    return true;
}

}  // namespace game
