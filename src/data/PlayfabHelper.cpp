/*
 * Turns each game operation into a JSON body, hands it to Send and translates the answer for the
 * caller. A success handler parses the data where it is needed, publishes a message for logins,
 * inventory and catalog, then runs the callback; most failures pass through Standard, which logs
 * and counts them before the callback. Login calls go out with BackendAuth::Login and the others
 * with BackendAuth::Session. The custom identifier, the replaceable score sender and the failure
 * counters are state shared by the whole program, and SetCustomId has to run before a custom-id
 * login.
 */
#include "data/PlayfabHelper.h"

#include <atomic>
#include <memory>
#include <utility>

#include "core/GameBus.h"
#include "data/PlayfabParse.h"
#include "platform/json/JsonWriter.h"
#include "platform/log/Log.h"
#include "platform/net/BackendClient.h"

namespace game {
namespace {
using platform::BackendAuth;
using platform::BackendClient;
using platform::BackendResponse;
using platform::JsonNode;
using platform::JsonWriter;

// A function-local static is built on first use, so setting a sender does not depend on the
// start-up order of other globals. While it is empty, UpdateHightScore uses the backend client.
PlayfabHelper::HighScoreSender& Sender() {
    static PlayfabHelper::HighScoreSender sender;
    return sender;
}

// The count is atomic because threads may read it while another adds to it. The flag below is per
// thread, so a line logged elsewhere at the same moment is not taken for a failure line.
std::atomic<std::size_t> failureErrorLines{0};
thread_local bool writingFailure = false;

std::string& CustomIdSetting() {
    static std::string id;
    return id;
}

using Success = std::function<void(JsonNode data)>;
using Failure = std::function<void(const PlayFabError&)>;

// Sends one call; without a backend client it fails at once with a local error.
bool Send(std::string_view call, std::string body, BackendAuth auth, Success onSuccess,
          Failure onFailure) {
    // Looked up anew for each call, so no pointer to a client is kept between calls.
    BackendClient* client = BackendClient::Current();
    if (client == nullptr) {
        PlayFabError e;
        e.errorCode = PlayFabError::kNotSent;
        e.error = "NoBackendClient";
        e.errorMessage = "no backend client to send " + std::string(call);
        // Runs before Send returns, so a caller's callback can fire inside the very operation that
        // was given it. State the callback relies on must be set before the operation is called.
        if (onFailure)
            onFailure(e);
        return false;
    }
    // Both handlers move into one closure and at most one of them runs. The inner test is nested
    // on purpose: a good answer without a success handler is dropped and does not fall through to
    // the failure branch.
    client->Call(call, std::move(body), auth,
                 [s = std::move(onSuccess), f = std::move(onFailure)](BackendResponse r) {
                     if (r.ok) {
                         if (s)
                             s(r.Data());
                     } else if (f) {
                         f(r.error);
                     }
                 });
    // True means the call was handed to the client; the outcome arrives later through the
    // handlers.
    return true;
}

// The standard failure, then `then` (may be null).
Failure Standard(std::function<void()> then = {}) {
    // Logging comes first, so the error report precedes whatever the callback logs or starts, such
    // as another request.
    return [then = std::move(then)](const PlayFabError& e) {
        PlayfabHelper::OnRequestFailure(e);
        if (then)
            then();
    };
}

// A leaderboard read: the rows parsed defensively on success, the standard failure and
// then the callback with no rows.
void SendLeaderboardRead(std::string_view call, std::string body,
                         PlayfabHelper::LeaderboardCallback callback) {
    // The success and the failure closure both need the callback, and moving it into one would
    // leave the other empty. The shared pointer gives both the same function and keeps it alive
    // until the closures are gone. Other operations here use the same pattern.
    auto shared = std::make_shared<PlayfabHelper::LeaderboardCallback>(std::move(callback));
    Send(
        call, std::move(body), BackendAuth::Session,
        [shared](JsonNode data) {
            // The result lives only for this handler, so a callback must copy the rows it wants to
            // keep and not store the pointer.
            const GetLeaderboardResult result = PlayfabParse::Leaderboard(data);
            if (*shared)
                (*shared)(true, &result);
        },
        Standard([shared] {
            if (*shared)
                (*shared)(false, nullptr);
        }));
}

// The three logins differ only in the credential's key. With key CustomId and credential abc the
// body holds TitleId, then "CustomId":"abc", then "CreateAccount":true. That last flag lets a
// first login with an unknown credential succeed by making the account, which the answer reports
// as NewlyCreated.
std::string LoginBody(std::string_view credentialKey, std::string_view credential) {
    JsonWriter w;
    w.BeginObject();
    w.Key("TitleId");
    w.String(BackendClient::Current() != nullptr ? BackendClient::Current()->TitleId() : "");
    w.Key(credentialKey);
    w.String(credential);
    w.Key("CreateAccount");
    w.Bool(true);
    w.EndObject();
    return w.Take();
}

void OnLoginSuccess(const LoginResult& result) {
    platform::Log::Info("Login successfull! ID = " + result.PlayFabId);
    GameBus::Publish(nullptr, PlayfabHelper::MSGPlayfabLoginSuccessful, result);
}

void SendLogin(std::string_view call, std::string_view key, std::string_view credential,
               PlayfabHelper::LoginCallback callback) {
    auto shared = std::make_shared<PlayfabHelper::LoginCallback>(std::move(callback));
    Send(
        call, LoginBody(key, credential), BackendAuth::Login,
        [shared](JsonNode data) {
            const LoginResult result = PlayfabParse::Login(data);
            // The login message is published before the callback is called, so keep this order if
            // a callback relies on what subscribers do.
            OnLoginSuccess(result);
            if (*shared)
                (*shared)(true, result.NewlyCreated, result.PlayFabId);
        },
        Standard([shared] {
            if (*shared)
                (*shared)(false, false, std::string());
        }));
}

// Writes one key and its object into w, so the caller must have an object open and must close it
// afterwards. The three flags set to true match the fields of PlayerProfileModel: display name,
// avatar address and linked accounts.
std::string ProfileConstraints(JsonWriter& w) {
    w.Key("ProfileConstraints");
    w.BeginObject();
    for (const char* flag :
         {"ShowAvatarUrl", "ShowBannedUntil", "ShowCampaignAttributions",
          "ShowContactEmailAddresses", "ShowCreated", "ShowDisplayName", "ShowExperimentVariants",
          "ShowLastLogin", "ShowLinkedAccounts", "ShowLocations", "ShowMemberships",
          "ShowOrigination", "ShowPushNotificationRegistrations", "ShowStatistics", "ShowTags",
          "ShowTotalValueToDateInUsd", "ShowValuesToDate"}) {
        // As a string_view the comparisons below compare text; on the raw pointer they would
        // compare addresses.
        const std::string_view f = flag;
        w.Key(f);
        w.Bool(f == "ShowDisplayName" || f == "ShowAvatarUrl" || f == "ShowLinkedAccounts");
    }
    w.EndObject();
    return {};
}

// An amount of 50 with code CN gives {"VirtualCurrency":"CN","Amount":50}. The amount is written
// as given, without a range check.
std::string CurrencyBody(int amount, std::string_view code) {
    JsonWriter w;
    w.BeginObject();
    w.Key("VirtualCurrency");
    w.String(code);
    w.Key("Amount");
    w.Int(amount);
    w.EndObject();
    return w.Take();
}

// Serves the operations that have no callback, so the balance is only logged and whether it could
// be read is not passed on.
void OnAddCoinsSuccess(JsonNode data) {
    int balance = 0;
    PlayfabParse::Balance(data, balance);
    platform::Log::Info("coins gain successfull. Curent coins balance = " +
                        std::to_string(balance));
}

std::string PurchaseBody(std::string_view item, int price, std::string_view currency,
                         std::string_view store) {
    JsonWriter w;
    w.BeginObject();
    w.Key("ItemId");
    w.String(item);
    w.Key("Price");
    w.Int(price);
    w.Key("VirtualCurrency");
    w.String(currency);
    // The StoreId key is left out entirely when no store is named, instead of being sent empty.
    // GrantItem names GiftStore and so gets the key.
    if (!store.empty()) {
        w.Key("StoreId");
        w.String(store);
    }
    w.EndObject();
    return w.Take();
}

// The keys keep their order and duplicates: a and b give {"Keys":["a","b"]}, and an empty list
// gives an empty array.
std::string KeysBody(const std::vector<std::string>& keys) {
    JsonWriter w;
    w.BeginObject();
    w.Key("Keys");
    w.BeginArray();
    for (const std::string& k : keys)
        w.String(k);
    w.EndArray();
    w.EndObject();
    return w.Take();
}
}  // namespace

// Takes effect at the next custom-id login; a login already sent keeps the identifier copied into
// its body.
void PlayfabHelper::SetCustomId(std::string id) {
    CustomIdSetting() = std::move(id);
}

// A missing client and an empty title id count as the same condition. The error is logged
// directly, not through OnRequestFailure, so it is not included in FailureErrorLines.
bool PlayfabHelper::TitleIdSet() {
    const BackendClient* client = BackendClient::Current();
    if (client == nullptr || client->TitleId().empty()) {
        platform::Log::Error("Playfab TitleID is not set!!!");
        return false;
    }
    return true;
}

void PlayfabHelper::OnRequestFailure(const PlayFabError& error) {
    // Raised around all three log calls, so that a sink running on this thread can ask
    // WritingFailure while it handles each line.
    writingFailure = true;
    platform::Log::Warning("Something went wrong with API call.");
    platform::Log::Error(FailureHeader);
    platform::Log::Error(error.Report());
    // Two, because the first of the three lines is a warning and only the other two are errors.
    // Three failed calls therefore add 6. Change this number together with the lines above.
    failureErrorLines += 2;
    writingFailure = false;
}

std::size_t PlayfabHelper::FailureErrorLines() {
    return failureErrorLines.load();
}

bool PlayfabHelper::WritingFailure() {
    return writingFailure;
}

void PlayfabHelper::Login(std::function<void(bool)> callback) {
    LoginWithCustomId([callback = std::move(callback)](bool ok, bool, const std::string&) {
        if (callback)
            callback(ok);
    });
}

void PlayfabHelper::LoginWithCustomId(LoginCallback callback) {
    if (!TitleIdSet()) {
        if (callback)
            callback(false, false, std::string());
        return;
    }
    // Checked after the title id, so a missing title is the error reported when both are absent.
    // No request is sent, and the callback gets the same values as after a failed login.
    if (CustomIdSetting().empty()) {
        platform::Log::Error("Login: no custom identifier is set");
        if (callback)
            callback(false, false, std::string());
        return;
    }
    SendLogin("LoginWithCustomID", "CustomId", CustomIdSetting(), std::move(callback));
}

void PlayfabHelper::LoginWithFacebook(LoginCallback callback, std::string_view accessToken) {
    if (!TitleIdSet()) {
        if (callback)
            callback(false, false, std::string());
        return;
    }
    SendLogin("LoginWithFacebook", "AccessToken", accessToken, std::move(callback));
}

// The code goes out under ServerAuthCode to the Google account login; past the title check it
// follows the same path as the other logins.
void PlayfabHelper::LoginWithAndroid(LoginCallback callback, std::string_view serverAuthCode) {
    if (!TitleIdSet()) {
        if (callback)
            callback(false, false, std::string());
        return;
    }
    SendLogin("LoginWithGoogleAccount", "ServerAuthCode", serverAuthCode, std::move(callback));
}

void PlayfabHelper::AddCoins(int amount) {
    Send("AddUserVirtualCurrency", CurrencyBody(amount, DefaultCurrency), BackendAuth::Session,
         OnAddCoinsSuccess, Standard());
}

// The meaning of the callback's number depends on its flag. Adding 50 to a balance of 100 gives
// (true, 150), while a failed call gives (false, 50), the amount asked for. An answer whose
// balance cannot be read also gives (false, 50), so false alone does not prove that the backend
// left the balance unchanged.
void PlayfabHelper::AddCoins(int amount, std::function<void(bool, int)> callback) {
    auto shared = std::make_shared<std::function<void(bool, int)>>(std::move(callback));
    Send(
        "AddUserVirtualCurrency", CurrencyBody(amount, DefaultCurrency), BackendAuth::Session,
        [shared, amount](JsonNode data) {
            int balance = 0;
            const bool read = PlayfabParse::Balance(data, balance);
            if (*shared)
                (*shared)(read, read ? balance : amount);
        },
        Standard([shared, amount] {
            if (*shared)
                (*shared)(false, amount);
        }));
}

void PlayfabHelper::AddXP(int amount) {
    Send("AddUserVirtualCurrency", CurrencyBody(amount, ExperienceCurrency), BackendAuth::Session,
         OnAddCoinsSuccess, Standard());
}

void PlayfabHelper::GetInventory(std::function<void(bool)> callback) {
    // The lambda takes two arguments, so overload resolution picks the version with the result
    // pointer and not this one again.
    GetInventory([callback = std::move(callback)](bool ok, const GetUserInventoryResult*) {
        if (callback)
            callback(ok);
    });
}

void PlayfabHelper::GetInventory(
    std::function<void(bool, const GetUserInventoryResult*)> callback) {
    auto shared = std::make_shared<decltype(callback)>(std::move(callback));
    Send(
        "GetUserInventory", "{}", BackendAuth::Session,
        [shared](JsonNode data) {
            const GetUserInventoryResult result = PlayfabParse::Inventory(data);
            // Published before the callback, and also when the callback is null, so a refresh can
            // be asked for just to inform subscribers. The pointer passed on below is valid only
            // during the call.
            GameBus::Publish(nullptr, MSGPlayfabInventoryAquired, result);
            if (*shared)
                (*shared)(true, &result);
        },
        Standard([shared] {
            if (*shared)
                (*shared)(false, nullptr);
        }));
}

void PlayfabHelper::SetHighScoreSender(HighScoreSender sender) {
    Sender() = std::move(sender);
}

bool PlayfabHelper::UpdateHightScore(int value, std::string_view data,
                                     std::function<void(bool)> done) {
    // A replacement sender takes over the whole submission: neither the statistic nor the avatar
    // text goes to the client from here. True then says only that the sender was called; the
    // outcome comes through done, which now belongs to the sender.
    if (Sender()) {
        Sender()(value, data, std::move(done));
        return true;
    }
    JsonWriter w;
    w.BeginObject();
    w.Key("Statistics");
    w.BeginArray();
    w.BeginObject();
    w.Key("StatisticName");
    w.String("HighScore");
    w.Key("Value");
    w.Int(value);
    w.EndObject();
    w.EndArray();
    w.EndObject();
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    // Holds the fate of the statistic only. Without a client, done(false) has already run by the
    // time this is set, and the avatar call below fails separately, so one submission adds 4 to
    // FailureErrorLines.
    const bool sent = Send(
        "UpdatePlayerStatistics", w.Take(), BackendAuth::Session,
        [shared](JsonNode) {
            platform::Log::Info("HighScoreUpdateSuccessFul");
            if (*shared)
                (*shared)(true);
        },
        Standard([shared] {
            if (*shared)
                (*shared)(false);
        }));
    // Sent without waiting for the statistic: each of the two fails on its own.
    UpdateAvatarUrl(data);
    return sent;
}

// The text is sent as given under ImageUrl, and the leaderboard reads ask for it through
// ShowAvatarUrl. The outcome is only logged.
void PlayfabHelper::UpdateAvatarUrl(std::string_view data) {
    JsonWriter w;
    w.BeginObject();
    w.Key("ImageUrl");
    w.String(data);
    w.EndObject();
    Send(
        "UpdateAvatarUrl", w.Take(), BackendAuth::Session,
        [](JsonNode) { platform::Log::Info("AvatarUrlUpdateSuccessFul"); }, Standard());
}

void PlayfabHelper::GetLeaderboard(std::string_view statisticName, int startPos, int maxRowCount,
                                   LeaderboardCallback callback) {
    JsonWriter w;
    w.BeginObject();
    w.Key("StatisticName");
    w.String(statisticName);
    w.Key("StartPosition");
    // A negative start is raised to 0, the first place, since positions count from 0.
    w.Int(startPos < 0 ? 0 : startPos);
    w.Key("MaxResultsCount");
    // Kept within 1 to 100: 0 becomes 1, 25 stays 25 and 250 becomes 100.
    w.Int(maxRowCount < 1 ? 1 : (maxRowCount > 100 ? 100 : maxRowCount));
    ProfileConstraints(w);
    w.EndObject();
    SendLeaderboardRead("GetLeaderboard", w.Take(), std::move(callback));
}

void PlayfabHelper::GetLeaderboardPlayerPlace(std::string_view statisticName,
                                              LeaderboardCallback callback,
                                              std::string_view playfabID) {
    JsonWriter w;
    w.BeginObject();
    w.Key("PlayFabId");
    w.String(playfabID);
    w.Key("StatisticName");
    w.String(statisticName);
    w.Key("MaxResultsCount");
    // The request centres on the given player, so a single row is that player's own, and its
    // Position is the place counted from 0.
    w.Int(1);
    ProfileConstraints(w);
    w.EndObject();
    SendLeaderboardRead("GetLeaderboardAroundPlayer", w.Take(), std::move(callback));
}

// All pairs travel in one request, so several values can be stored with one call. There is no
// callback: success is logged and a failure takes the standard path.
void PlayfabHelper::SetUserTitleData(const std::map<std::string, std::string>& data) {
    JsonWriter w;
    w.BeginObject();
    w.Key("Data");
    w.BeginObject();
    for (const auto& [key, value] : data) {
        w.Key(key);
        w.String(value);
    }
    w.EndObject();
    w.EndObject();
    Send(
        "UpdateUserData", w.Take(), BackendAuth::Session,
        [](JsonNode) { platform::Log::Info("UpdateDataSuccess"); }, Standard());
}

void PlayfabHelper::SetUserTitleData(std::string_view key, std::string_view value) {
    SetUserTitleData(std::map<std::string, std::string>{{std::string(key), std::string(value)}});
}

void PlayfabHelper::GetUserData(const std::vector<std::string>& keys,
                                std::function<void(const GetUserDataResult&)> callback,
                                std::function<void(const PlayFabError&)> failureCallback) {
    // The one operation that does not use Standard: a failure goes to failureCallback alone, with
    // nothing logged here and nothing added to FailureErrorLines. If that callback is null the
    // failure passes silently.
    Send(
        "GetUserData", KeysBody(keys), BackendAuth::Session,
        [callback = std::move(callback)](JsonNode data) {
            if (callback)
                callback(PlayfabParse::UserData(data));
        },
        [failureCallback = std::move(failureCallback)](const PlayFabError& e) {
            if (failureCallback)
                failureCallback(e);
        });
}

void PlayfabHelper::GetUserData(std::string_view key,
                                std::function<void(const GetUserDataResult&)> callback) {
    // The callback runs on success only, and a failure ends in the standard log lines. The
    // overload taking a flag and a string reports both outcomes.
    Send(
        "GetUserData", KeysBody({std::string(key)}), BackendAuth::Session,
        [callback = std::move(callback)](JsonNode data) {
            if (callback)
                callback(PlayfabParse::UserData(data));
        },
        Standard());
}

void PlayfabHelper::GetUserData(std::string_view key,
                                std::function<void(bool, const std::string&)> callback) {
    auto shared =
        std::make_shared<std::function<void(bool, const std::string&)>>(std::move(callback));
    // The key is copied into the success handler because the caller's view may no longer be valid
    // when the answer arrives.
    Send(
        "GetUserData", KeysBody({std::string(key)}), BackendAuth::Session,
        [shared, k = std::string(key)](JsonNode data) {
            const GetUserDataResult result = PlayfabParse::UserData(data);
            // A key absent from the answer still counts as success and yields (true, empty
            // string). False is kept for a call that failed, so callers can tell "no value" from
            // "not known".
            const auto it = result.Data.find(k);
            if (*shared)
                (*shared)(true, it != result.Data.end() ? it->second.Value : std::string());
        },
        Standard([shared] {
            if (*shared)
                (*shared)(false, std::string());
        }));
}

void PlayfabHelper::PurchaseItem(std::string_view itemID, int price,
                                 std::function<void(bool)> callback, std::string_view currency) {
    // Success neither publishes a message nor refreshes the inventory; a caller that needs the new
    // contents asks GetInventory afterwards.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
    Send(
        "PurchaseItem", PurchaseBody(itemID, price, currency, ""), BackendAuth::Session,
        [shared](JsonNode) {
            if (*shared)
                (*shared)(true);
        },
        Standard([shared] {
            if (*shared)
                (*shared)(false);
        }));
}

void PlayfabHelper::GrantItem(std::string_view itemID, std::function<void(bool)> callback) {
    GrantItem(itemID, [callback = std::move(callback)](bool ok, const std::string&) {
        if (callback)
            callback(ok);
    });
}

void PlayfabHelper::GrantItem(std::string_view itemID,
                              std::function<void(bool, const std::string&)> callback) {
    auto shared =
        std::make_shared<std::function<void(bool, const std::string&)>>(std::move(callback));
    // Copied because both handlers outlive the caller's view. The id is handed back on success and
    // on failure, so one callback can serve several grants.
    const std::string id(itemID);
    // A grant is a purchase at price 0 in the default currency from GiftStore.
    Send(
        "PurchaseItem", PurchaseBody(itemID, 0, DefaultCurrency, GiftStore), BackendAuth::Session,
        [shared, id](JsonNode) {
            if (*shared)
                (*shared)(true, id);
        },
        Standard([shared, id] {
            if (*shared)
                (*shared)(false, id);
        }));
}

void PlayfabHelper::GetStore(std::function<void(bool)> callback) {
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
    Send(
        "GetCatalogItems", "{}", BackendAuth::Session,
        [shared](JsonNode data) {
            // The parsed catalog travels only in this message; the callback hears just that it was
            // read. Whoever needs the items must be subscribed before the answer comes.
            GameBus::Publish(nullptr, MSGPlayfabStoreAquired, PlayfabParse::Catalog(data));
            if (*shared)
                (*shared)(true);
        },
        Standard([shared] {
            if (*shared)
                (*shared)(false);
        }));
}

void PlayfabHelper::UpdateUserDisplayName(std::function<void(bool)> callback,
                                          std::string_view displayName) {
    // Checked before the body is built, so a missing title gives one error line and an immediate
    // false, without the standard failure lines.
    if (!TitleIdSet()) {
        if (callback)
            callback(false);
        return;
    }
    JsonWriter w;
    w.BeginObject();
    w.Key("DisplayName");
    w.String(displayName);
    w.EndObject();
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(callback));
    Send(
        "UpdateUserTitleDisplayName", w.Take(), BackendAuth::Session,
        [shared](JsonNode) {
            if (*shared)
                (*shared)(true);
        },
        Standard([shared] {
            if (*shared)
                (*shared)(false);
        }));
}

}  // namespace game
