#pragma once
// The game's only gateway to the backend: thin static operations, each filling one request
// of the backend's Client API, sending it through the installed backend client
// (platform::BackendClient::Current) and turning its outcome into a plain callback, a log
// line and, for three kinds of result, a message with no sender (10001, 10002, 10004;
// there is none between 10002 and 10004).
//
// Every callback (and every message) is delivered on the main thread: from the frame's
// queued phase, or at once when the call cannot be sent at all. A callback may be null.
//
// Failures log "Something went wrong with API call." (warning), then "Here's some debug
// information:" and the error report (errors), and call back with the failure values.
// With no title id (or no backend client) the login and display-name operations log
// "Playfab TitleID is not set!!!" and call back with the failure at once; waiting for an
// answer that never comes would leave their callers stuck.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/GetCatalogItemsResult.h"
#include "data/GetLeaderboardResult.h"
#include "data/GetUserDataResult.h"
#include "data/GetUserInventoryResult.h"
#include "data/LoginResult.h"
#include "platform/net/BackendError.h"

namespace game {

using PlayFabError = platform::BackendError;

class PlayfabHelper {
public:
    // Virtual currency code of the coins.
    static constexpr std::string_view DefaultCurrency = "CN";
    static constexpr std::string_view ExperienceCurrency = "XP";
    static constexpr std::string_view GiftStore = "GiftStore";

    static constexpr std::int32_t PlayfabMSGBase = 10000;  // names the range, never published
    static constexpr std::int32_t MSGPlayfabLoginSuccessful = 10001;
    static constexpr std::int32_t MSGPlayfabInventoryAquired = 10002;
    static constexpr std::int32_t MSGPlayfabStoreAquired = 10004;

    // The custom identifier of Login(): made once per install by the login logic.
    static void SetCustomId(std::string id);

    static void Login(std::function<void(bool)> callback);
    using LoginCallback = std::function<void(bool ok, bool newlyCreated, const std::string& id)>;
    // Login() with the id and newly-created flag of the answer.
    static void LoginWithCustomId(LoginCallback callback);
    static void LoginWithFacebook(LoginCallback callback, std::string_view accessToken);
    static void LoginWithAndroid(LoginCallback callback, std::string_view serverAuthCode);

    static void AddCoins(int amount);
    static void AddCoins(int amount, std::function<void(bool, int)> callback);
    static void AddXP(int amount);

    static void GetInventory(std::function<void(bool)> callback);
    static void GetInventory(std::function<void(bool, const GetUserInventoryResult*)> callback);

    // The statistic "HighScore", then the avatar text, without waiting between them; each
    // fails on its own. `done` (may be null) hears whether the statistic reached the
    // backend. False when nothing could be sent (no backend client).
    static bool UpdateHightScore(int value, std::string_view data,
                                 std::function<void(bool)> done = {});
    static void UpdateAvatarUrl(std::string_view data);
    // Replaces the submission (tests); it must call `done` with the outcome. Empty: the
    // backend client.
    using HighScoreSender =
        std::function<void(int score, std::string_view skins, std::function<void(bool)> done)>;
    static void SetHighScoreSender(HighScoreSender sender);

    using LeaderboardCallback = std::function<void(bool, const GetLeaderboardResult*)>;
    static void GetLeaderboard(std::string_view statisticName, int startPos, int maxRowCount,
                               LeaderboardCallback callback);
    static void GetLeaderboardPlayerPlace(std::string_view statisticName,
                                          LeaderboardCallback callback, std::string_view playfabID);

    static void SetUserTitleData(const std::map<std::string, std::string>& data);
    static void SetUserTitleData(std::string_view key, std::string_view value);

    static void GetUserData(const std::vector<std::string>& keys,
                            std::function<void(const GetUserDataResult&)> callback,
                            std::function<void(const PlayFabError&)> failureCallback);
    static void GetUserData(std::string_view key,
                            std::function<void(const GetUserDataResult&)> callback);
    static void GetUserData(std::string_view key,
                            std::function<void(bool, const std::string&)> callback);

    static void PurchaseItem(std::string_view itemID, int price,
                             std::function<void(bool)> callback = {},
                             std::string_view currency = DefaultCurrency);
    static void GrantItem(std::string_view itemID, std::function<void(bool)> callback = {});
    static void GrantItem(std::string_view itemID,
                          std::function<void(bool, const std::string&)> callback);

    static void GetStore(std::function<void(bool)> callback);
    static void UpdateUserDisplayName(std::function<void(bool)> callback,
                                      std::string_view displayName);

    // Standard failure handling (the three log lines).
    static void OnRequestFailure(const PlayFabError& error);
    static constexpr std::string_view FailureHeader = "Here's some debug information:";
    // The error lines standard failure handling has written since start-up. A session
    // without the backend fails its calls and is still sound, so the runners tell these
    // apart from the game's own errors.
    static std::size_t FailureErrorLines();
    // True on this thread while standard failure handling writes its lines (a log sink
    // asks, to tell them apart).
    static bool WritingFailure();

private:
    static bool TitleIdSet();
};

}  // namespace game
