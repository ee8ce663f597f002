#pragma once
// Turns the data of backend answers into the game's records. Answers are outside input:
// a field of the wrong type reads as absent, numbers must fit their type, texts are
// capped at kMaxText bytes, lists at kMaxEntries, and a leaderboard entry that cannot be
// read is dropped without breaking the rest.

#include <cstddef>

#include "data/GetCatalogItemsResult.h"
#include "data/GetLeaderboardResult.h"
#include "data/GetUserDataResult.h"
#include "data/GetUserInventoryResult.h"
#include "data/LoginResult.h"
#include "platform/json/JsonNode.h"

namespace game {

class PlayfabParse {
public:
    static constexpr std::size_t kMaxText = 4096;
    static constexpr std::size_t kMaxEntries = 100;
    static constexpr std::size_t kMaxItems = 1000;

    static LoginResult Login(platform::JsonNode data);
    static GetUserDataResult UserData(platform::JsonNode data);
    static GetUserInventoryResult Inventory(platform::JsonNode data);
    static GetCatalogItemsResult Catalog(platform::JsonNode data);
    static GetLeaderboardResult Leaderboard(platform::JsonNode data);
    // The "Balance" of a currency change; false when it is absent or not an int32.
    static bool Balance(platform::JsonNode data, int& balance);
};

}  // namespace game
