/*
 * Serves a game-service API over HTTP on the loopback address, keeping players, sessions, scores,
 * currency and items in SQLite. The constructor opens the database and registers the routes; Bind
 * must then succeed before Run, which blocks until Stop. A client request first takes a fault from
 * the plan, then has its content type and JSON checked, and is handled under the database mutex,
 * ending in one JSON success or error answer. Admin routes and the direct Seed and Faults calls
 * change the same database and fault plan.
 */
#include "LocalBackend.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/prefs/SqliteDatabase.h"

namespace backend {
namespace {
using json = nlohmann::json;
using platform::SqliteStep;

// Given to the server as its payload limit, so it applies before a handler sees the body. Ten
// user-data values of the full 10000 bytes would come to 100000 bytes and not fit in these 65536,
// so both limits matter to a large update.
constexpr std::size_t kMaxBody = 64 * 1024;
constexpr std::size_t kMaxValue = 10000;
constexpr std::size_t kMaxKeys = 10;

// An API failure: HTTP status, error name and number, message.
struct ApiError {
    int http = 400;
    std::string status = "BadRequest";
    std::string error;
    int code = 0;
    std::string message;
};

ApiError InvalidParams(std::string message) {
    return {400, "BadRequest", "InvalidParams", 1000, std::move(message)};
}

// Gives two digits per byte, so 8 bytes make a 16-digit id; a drawn byte of 0xAF becomes "AF". The
// device is shared by all callers, which is why each call holds the lock while drawing.
std::string RandomHex(std::size_t bytes) {
    static std::mutex m;
    static std::random_device device;
    std::lock_guard lock(m);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xffu;
        out += kDigits[v >> 4];
        out += kDigits[v & 0xf];
    }
    return out;
}

// A missing member and one of another type both come back as empty text, so callers can refuse
// both with a single empty() test.
std::string Str(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Strict on type: the number 1 and the text "true" count as false, just like a missing member.
bool Bool(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_boolean() && it->get<bool>();
}

// An int32 member; false when present but not a whole number in range.
bool Int32(const json& body, const char* key, std::int64_t& out, bool required) {
    const auto it = body.find(key);
    // Absent and null are treated alike: `out` keeps the default the caller put there, and the
    // call succeeds unless the member is required.
    if (it == body.end() || it->is_null())
        return !required;
    // This looks at the JSON type, not the value, so 5.0 is refused although it is whole.
    if (!it->is_number_integer())
        return false;
    const std::int64_t v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    out = v;
    return true;
}
}  // namespace

struct LocalBackend::Impl {
    LocalBackendOptions options;
    // Set by Open() and empty when the database is ready; Bind() refuses to go on while it holds a
    // message.
    std::string error;
    platform::SqliteDatabase db;
    // Guards db once requests can arrive. Handle, Seed and the helpers below do not lock it
    // themselves: their callers hold it for the whole operation. It is not recursive, so locking
    // it again inside one of them would deadlock.
    std::mutex dbMutex;
    httplib::Server server;
    FaultPlan faults;
    // The server's own stop does nothing until its loop has started, so a Stop() that
    // comes first (a quick test's tear-down) would leave Run() serving for ever.
    std::mutex runMutex;
    // The three flags are guarded by runMutex and are never reset, so a backend that has been
    // stopped once cannot be run again.
    bool stopRequested = false;
    bool runEntered = false;
    bool runReturned = false;

    explicit Impl(LocalBackendOptions o) : options(std::move(o)) {}

    bool Exec(std::string_view sql) { return db.Execute(sql) == platform::SqliteStatus::Ok; }

    void Open() {
        if (db.Open(options.database) != platform::SqliteStatus::Ok) {
            error = "cannot open the database: " + db.LastError();
            return;
        }
        // Runs on each start, also against an existing database file: IF NOT EXISTS and OR IGNORE
        // leave tables and catalog rows that are already there unchanged. A catalog row is keyed
        // by item and store, so the same item can cost 100 in the main catalog (empty store) and 0
        // in GiftStore.
        const char* schema[] = {
            "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, login TEXT UNIQUE, "
            "display_name TEXT, avatar_url TEXT, platform TEXT, username TEXT)",
            "CREATE TABLE IF NOT EXISTS sessions (ticket TEXT PRIMARY KEY, player TEXT, expired "
            "INTEGER)",
            "CREATE TABLE IF NOT EXISTS user_data (player TEXT, key TEXT, value TEXT, updated "
            "TEXT, "
            "PRIMARY KEY (player, key))",
            "CREATE TABLE IF NOT EXISTS statistics (player TEXT, name TEXT, value INTEGER, "
            "PRIMARY KEY (player, name))",
            "CREATE TABLE IF NOT EXISTS currency (player TEXT, code TEXT, balance INTEGER, "
            "PRIMARY KEY (player, code))",
            "CREATE TABLE IF NOT EXISTS inventory (instance TEXT PRIMARY KEY, player TEXT, item "
            "TEXT, "
            "display_name TEXT, annotation TEXT)",
            "CREATE TABLE IF NOT EXISTS catalog (item TEXT, store TEXT, display_name TEXT, price "
            "INTEGER, "
            "currency TEXT, PRIMARY KEY (item, store))",
            "CREATE TABLE IF NOT EXISTS linked (player TEXT, platform TEXT, username TEXT)",
            "INSERT OR IGNORE INTO catalog VALUES ('red_skin', '', 'Red skin', 100, 'CN'), "
            "('eyes_1', '', 'Green eyes', 50, 'CN'), ('red_skin', 'GiftStore', 'Red skin', 0, "
            "'CN'), "
            "('eyes_1', 'GiftStore', 'Green eyes', 0, 'CN')",
        };
        for (const char* sql : schema) {
            if (!Exec(sql)) {
                error = "cannot create the tables: " + db.LastError();
                return;
            }
        }
    }

    // --- answers ------------------------------------------------------------------------
    static void Reply(httplib::Response& res, const json& data) {
        // Successful calls share this envelope; what a call put in its result sits under "data".
        res.status = 200;
        res.set_content(json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump(),
                        "application/json");
    }
    static void Fail(httplib::Response& res, const ApiError& e, int retryAfter = -1) {
        json body{{"code", e.http},
                  {"status", e.status},
                  {"error", e.error},
                  {"errorCode", e.code},
                  {"errorMessage", e.message}};
        // The default of -1 means no retry hint. From 0 up, the delay goes into both the header
        // and the body, so a client may read either.
        if (retryAfter >= 0) {
            body["retryAfterSeconds"] = retryAfter;
            res.set_header("Retry-After", std::to_string(retryAfter));
        }
        res.status = e.http;
        res.set_content(body.dump(), "application/json");
    }

    // --- sessions -----------------------------------------------------------------------
    // The player of a ticket; empty with the error set when there is none or it expired.
    std::string PlayerOf(const std::string& ticket, ApiError& e) {
        // A request without a ticket and one with a useless ticket get different error codes, 1074
        // and 1100, so a client can tell "never logged in" from "log in again".
        if (ticket.empty()) {
            e = {401, "Unauthorized", "NotAuthenticated", 1074,
                 "This API method requires a session ticket"};
            return {};
        }
        auto st = db.Prepare("SELECT player, expired FROM sessions WHERE ticket = ?1");
        st.BindText(1, ticket);
        // The expired column is read only when a row was found; the order of the two tests
        // matters.
        if (st.Step() != SqliteStep::Row || st.ColumnInt(1) != 0) {
            e = {401, "Unauthorized", "InvalidSessionTicket", 1100,
                 "Session ticket is invalid or expired"};
            return {};
        }
        return std::string(st.ColumnText(0));
    }

    // Finds the player by login key, or creates one when `create` is set, and then opens a new
    // session in either case. Logging in twice with one key therefore gives the same player id
    // with two different tickets, NewlyCreated being true and then false; the earlier ticket stays
    // valid. `failed` reports the outcome, because an ApiError has no state that means success.
    json Login(const std::string& loginKey, const std::string& platform,
               const std::string& username, bool create, ApiError& e, bool& failed) {
        failed = false;
        std::string player;
        bool newlyCreated = false;
        {
            auto st = db.Prepare("SELECT id FROM players WHERE login = ?1");
            st.BindText(1, loginKey);
            if (st.Step() == SqliteStep::Row)
                player = std::string(st.ColumnText(0));
        }
        if (player.empty()) {
            if (!create) {
                e = {400, "BadRequest", "AccountNotFound", 1001, "User not found"};
                failed = true;
                return {};
            }
            player = RandomHex(8);
            auto st = db.Prepare(
                "INSERT INTO players (id, login, display_name, avatar_url) VALUES (?1, ?2, '', "
                "'')");
            st.BindText(1, player);
            st.BindText(2, loginKey);
            st.Step();
            // Custom-id logins come with an empty platform and get no linked account; the others
            // get one row, written only when the player is created.
            if (!platform.empty()) {
                auto l = db.Prepare("INSERT INTO linked VALUES (?1, ?2, ?3)");
                l.BindText(1, player);
                l.BindText(2, platform);
                l.BindText(3, username);
                l.Step();
            }
            newlyCreated = true;
        }
        // For a player created here the ticket is 16 digits of id, a dash and 32 random digits.
        // PlayerOf looks the whole text up and does not take the id out of it.
        const std::string ticket = player + "-" + RandomHex(16);
        auto st = db.Prepare("INSERT INTO sessions VALUES (?1, ?2, 0)");
        st.BindText(1, ticket);
        st.BindText(2, player);
        st.Step();
        return json{{"SessionTicket", ticket},
                    {"PlayFabId", player},
                    {"NewlyCreated", newlyCreated},
                    {"EntityToken",
                     {{"Entity", {{"Id", player}, {"Type", "title_player_account"}}},
                      {"EntityToken", RandomHex(16)}}}};
    }

    // Starts from the id alone and adds a field only when its Show flag is true. An unknown player
    // gives a profile with just the id rather than an error.
    json Profile(const std::string& player, const json& constraints) {
        json profile{{"PlayerId", player}};
        auto st = db.Prepare("SELECT display_name, avatar_url FROM players WHERE id = ?1");
        st.BindText(1, player);
        if (st.Step() == SqliteStep::Row) {
            if (Bool(constraints, "ShowDisplayName"))
                profile["DisplayName"] = std::string(st.ColumnText(0));
            if (Bool(constraints, "ShowAvatarUrl"))
                profile["AvatarUrl"] = std::string(st.ColumnText(1));
        }
        if (Bool(constraints, "ShowLinkedAccounts")) {
            json linked = json::array();
            // Row order is insertion order, so linked accounts come back in the order they were
            // added or seeded.
            auto l = db.Prepare(
                "SELECT platform, username FROM linked WHERE player = ?1 ORDER BY rowid");
            l.BindText(1, player);
            while (l.Step() == SqliteStep::Row)
                linked.push_back({{"Platform", std::string(l.ColumnText(0))},
                                  {"Username", std::string(l.ColumnText(1))}});
            profile["LinkedAccounts"] = linked;
        }
        return profile;
    }

    // Position of a player on a statistic: how many have a higher value, ties by id.
    json Entry(const std::string& player, std::int64_t value, std::int64_t position,
               const json& constraints) {
        json entry{{"PlayFabId", player}, {"StatValue", value}, {"Position", position}};
        // Constraints that are not an object become an empty one, so no Show flag is set. The
        // entry then has an empty DisplayName and no Profile member; the name is filled in only
        // when the client asked for ShowDisplayName.
        const json profile =
            Profile(player, constraints.is_object() ? constraints : json::object());
        entry["DisplayName"] = profile.value("DisplayName", "");
        if (constraints.is_object())
            entry["Profile"] = profile;
        return entry;
    }

    // A player has no currency row until the first change, so no row reads as 0.
    std::int64_t Balance(const std::string& player, const std::string& code) {
        auto st = db.Prepare("SELECT balance FROM currency WHERE player = ?1 AND code = ?2");
        st.BindText(1, player);
        st.BindText(2, code);
        return st.Step() == SqliteStep::Row ? st.ColumnInt(0) : 0;
    }
    // Overwrites the balance instead of adding to it. The caller must hold dbMutex from reading
    // the old balance until this write, or a change made in between would be lost.
    void SetBalance(const std::string& player, const std::string& code, std::int64_t balance) {
        auto st = db.Prepare("INSERT OR REPLACE INTO currency VALUES (?1, ?2, ?3)");
        st.BindText(1, player);
        st.BindText(2, code);
        st.BindInt(3, balance);
        st.Step();
    }

    // --- the calls ----------------------------------------------------------------------
    // Fills `data` or `e`; true on success.
    bool Handle(const std::string& call, const json& body, const std::string& ticket, json& data,
                ApiError& e) {
        // Logins are the calls that work without a ticket, so they are dealt with before PlayerOf.
        // The rfind at position 0 is a prefix test and is case-sensitive.
        const bool isLogin = call.rfind("LoginWith", 0) == 0;
        if (isLogin) {
            const std::string title = Str(body, "TitleId");
            // With no title id in the options, any non-empty TitleId is accepted; with one
            // configured, the text must match exactly.
            if (title.empty() || (!options.titleId.empty() && title != options.titleId)) {
                e = {400, "BadRequest", "InvalidTitleId", 1004, "Invalid title id"};
                return false;
            }
            std::string key, platform, username;
            if (call == "LoginWithCustomID") {
                const std::string id = Str(body, "CustomId");
                if (id.empty() || id.size() > 100) {
                    e = InvalidParams("CustomId is required");
                    return false;
                }
                // The prefix keeps the kinds of login apart: the same text sent as a custom id and
                // as a Google code belongs to two different players.
                key = "custom:" + id;
            } else if (call == "LoginWithGoogleAccount") {
                const std::string code = Str(body, "ServerAuthCode");
                if (code.empty()) {
                    e = {400, "BadRequest", "InvalidGoogleToken", 1026, "Invalid Google token"};
                    return false;
                }
                // The code's text is itself the account key, so sending the same code again
                // reaches the same player and a different code reaches another. Facebook tokens
                // work the same way.
                key = "google:" + code;
                platform = "GooglePlay";
            } else if (call == "LoginWithFacebook") {
                const std::string token = Str(body, "AccessToken");
                if (token.empty()) {
                    e = {400, "BadRequest", "InvalidFacebookToken", 1013, "Invalid Facebook token"};
                    return false;
                }
                key = "facebook:" + token;
                platform = "Facebook";
            } else {
                e = {404, "NotFound", "InvalidAPIEndpoint", 1131, "Unknown call"};
                return false;
            }
            bool failed = false;
            data = Login(key, platform, username, Bool(body, "CreateAccount"), e, failed);
            return !failed;
        }
        // From here on the caller is known, and the calls below read and change data for this
        // player; PlayerOf has already filled `e` when there is none.
        const std::string player = PlayerOf(ticket, e);
        if (player.empty())
            return false;

        if (call == "GetUserData") {
            json out = json::object();
            const auto keys = body.find("Keys");
            std::vector<std::string> wanted;
            // Without a Keys member all of the player's data is returned. With one, only the
            // listed keys are, so an empty list, or a Keys that is no array, gives an empty
            // result. Names beyond the first 100 are not looked at.
            if (keys != body.end() && keys->is_array()) {
                for (const json& k : *keys)
                    if (k.is_string() && wanted.size() < 100)
                        wanted.push_back(k.get<std::string>());
            }
            auto st = db.Prepare(
                "SELECT key, value, updated FROM user_data WHERE player = ?1 ORDER BY key");
            st.BindText(1, player);
            while (st.Step() == SqliteStep::Row) {
                const std::string key(st.ColumnText(0));
                if (keys != body.end() &&
                    std::find(wanted.begin(), wanted.end(), key) == wanted.end())
                    continue;
                out[key] = {{"Value", std::string(st.ColumnText(1))},
                            {"LastUpdated", std::string(st.ColumnText(2))},
                            {"Permission", "Private"}};
            }
            data = {{"Data", out}, {"DataVersion", 0}};
            return true;
        }
        if (call == "UpdateUserData") {
            const auto d = body.find("Data");
            if (d == body.end() || !d->is_object() || d->size() > kMaxKeys) {
                e = InvalidParams("Data must be an object of at most 10 keys");
                return false;
            }
            for (const auto& [key, value] : d->items()) {
                if (key.empty() || key.size() > 100 || key[0] == '!') {
                    e = InvalidParams("bad key");
                    return false;
                }
                // Null is how a client deletes a key; deleting one that does not exist is no
                // error.
                if (value.is_null()) {
                    auto st = db.Prepare("DELETE FROM user_data WHERE player = ?1 AND key = ?2");
                    st.BindText(1, player);
                    st.BindText(2, key);
                    st.Step();
                    continue;
                }
                if (!value.is_string() || value.get<std::string>().size() > kMaxValue) {
                    e = {400, "BadRequest", "DataLengthExceeded", 1146,
                         "value too long or not text"};
                    return false;
                }
                auto st = db.Prepare(
                    "INSERT OR REPLACE INTO user_data VALUES (?1, ?2, ?3, '2026-01-01T00:00:00Z')");
                // The statement above stores a fixed timestamp, so LastUpdated is the same on
                // every run and says nothing about when a value was written.
                st.BindText(1, player);
                st.BindText(2, key);
                st.BindText(3, value.get<std::string>());
                st.Step();
            }
            data = {{"DataVersion", 1}};
            return true;
        }
        if (call == "UpdatePlayerStatistics") {
            const auto list = body.find("Statistics");
            if (list == body.end() || !list->is_array() || list->empty() || list->size() > 10) {
                e = InvalidParams("Statistics is required");
                return false;
            }
            for (const json& s : *list) {
                std::int64_t value = 0;
                // An element that is not an object gets an empty name here, which ends the test
                // below before Int32 looks at it.
                const std::string name = s.is_object() ? Str(s, "StatisticName") : "";
                if (name.empty() || name.size() > 100 || !Int32(s, "Value", value, true)) {
                    e = InvalidParams("each statistic needs a name and an int32 value");
                    return false;
                }
                // "Max" aggregation: a lower value never replaces a higher one.
                auto st = db.Prepare(
                    "INSERT INTO statistics VALUES (?1, ?2, ?3) ON CONFLICT (player, name) "
                    "DO UPDATE SET value = max(value, excluded.value)");
                // With 500 stored, sending 300 leaves 500 and sending 700 makes it 700. Seed() is
                // the way to lower a score.
                st.BindText(1, player);
                st.BindText(2, name);
                st.BindInt(3, value);
                st.Step();
            }
            data = json::object();
            return true;
        }
        if (call == "UpdateAvatarUrl") {
            const auto url = body.find("ImageUrl");
            // Tested directly rather than through Str, which could not tell a missing ImageUrl
            // from an empty one. Empty text is accepted and clears the avatar.
            if (url == body.end() || !url->is_string() || url->get<std::string>().size() > 2000) {
                e = InvalidParams("ImageUrl is required");
                return false;
            }
            auto st = db.Prepare("UPDATE players SET avatar_url = ?1 WHERE id = ?2");
            st.BindText(1, url->get<std::string>());
            st.BindText(2, player);
            st.Step();
            data = json::object();
            return true;
        }
        if (call == "GetLeaderboard" || call == "GetLeaderboardAroundPlayer") {
            const std::string name = Str(body, "StatisticName");
            // These are the defaults for members left out: ten rows from the top. StartPosition is
            // mandatory for GetLeaderboard alone; the call around a player checks it when present
            // but does not use it.
            std::int64_t start = 0, max = 10;
            if (name.empty() || !Int32(body, "MaxResultsCount", max, false) ||
                !Int32(body, "StartPosition", start, call == "GetLeaderboard") || start < 0 ||
                max < 0 || max > 100) {
                e = InvalidParams("StatisticName, StartPosition and MaxResultsCount (0 to 100)");
                return false;
            }
            // Anything but an object becomes null here, which Entry takes to mean that no profile
            // was asked for.
            const json constraints =
                body.contains("ProfileConstraints") && body["ProfileConstraints"].is_object()
                    ? body["ProfileConstraints"]
                    : json();
            // The whole board is loaded in rank order, so an index in it is the zero-based
            // position. Ties are ordered by player id, which keeps the order stable between calls:
            // B with 90 and C and A with 70 each rank as B 0, A 1, C 2.
            std::vector<std::pair<std::string, std::int64_t>> board;
            auto st = db.Prepare(
                "SELECT player, value FROM statistics WHERE name = ?1 ORDER BY value DESC, player");
            st.BindText(1, name);
            while (st.Step() == SqliteStep::Row)
                board.emplace_back(std::string(st.ColumnText(0)), st.ColumnInt(1));
            json list = json::array();
            if (call == "GetLeaderboardAroundPlayer") {
                std::string who = Str(body, "PlayFabId");
                if (who.empty())
                    who = player;
                const auto it = std::find_if(board.begin(), board.end(),
                                             [&](const auto& row) { return row.first == who; });
                // A player without a value for this statistic is not an error; the list just stays
                // empty.
                if (it != board.end()) {
                    const std::int64_t pos = it - board.begin();
                    // Puts the player near the middle of the page. With max 10 and position 20,
                    // (10 - 1) / 2 is 4, so rows 16 to 25 are returned; at position 2 the page
                    // starts at 0 instead. Near the bottom the page is not moved up, so it can
                    // hold fewer than max rows.
                    const std::int64_t first = std::max<std::int64_t>(0, pos - (max - 1) / 2);
                    for (std::int64_t i = first; i < static_cast<std::int64_t>(board.size()) &&
                                                 static_cast<std::int64_t>(list.size()) < max;
                         ++i)
                        list.push_back(Entry(board[i].first, board[i].second, i, constraints));
                }
            } else {
                // A start beyond the end of the board gives an empty list and still succeeds.
                for (std::int64_t i = start; i < static_cast<std::int64_t>(board.size()) &&
                                             static_cast<std::int64_t>(list.size()) < max;
                     ++i)
                    list.push_back(Entry(board[i].first, board[i].second, i, constraints));
            }
            data = {{"Leaderboard", list}, {"Version", 0}};
            return true;
        }
        if (call == "UpdateUserTitleDisplayName") {
            const std::string name = Str(body, "DisplayName");
            // size() counts bytes, so a letter that takes two bytes in UTF-8 counts twice towards
            // both limits.
            if (name.size() < 3 || name.size() > 25) {
                e = InvalidParams("DisplayName must be 3 to 25 characters");
                return false;
            }
            // Leaving out the player's own row lets a player send the current name again. SQLite
            // compares this text case-sensitively, so "Bob" and "bob" can exist side by side.
            auto taken = db.Prepare("SELECT 1 FROM players WHERE display_name = ?1 AND id <> ?2");
            taken.BindText(1, name);
            taken.BindText(2, player);
            if (taken.Step() == SqliteStep::Row) {
                e = {400, "BadRequest", "NameNotAvailable", 1058, "Name not available"};
                return false;
            }
            auto st = db.Prepare("UPDATE players SET display_name = ?1 WHERE id = ?2");
            st.BindText(1, name);
            st.BindText(2, player);
            st.Step();
            data = {{"DisplayName", name}};
            return true;
        }
        if (call == "AddUserVirtualCurrency") {
            const std::string code = Str(body, "VirtualCurrency");
            std::int64_t amount = 0;
            // A code of the wrong length is a malformed request; one with two characters that is
            // not in use gets its own error below.
            if (code.size() != 2 || !Int32(body, "Amount", amount, true)) {
                e = InvalidParams("VirtualCurrency and Amount are required");
                return false;
            }
            if (code != "CN" && code != "XP") {
                e = {400, "BadRequest", "InvalidVirtualCurrency", 1051, "Invalid virtual currency"};
                return false;
            }
            const std::int64_t before = Balance(player, code);
            // The balance stays between 0 and INT32_MAX, and the answer reports the change really
            // made: with 30 in hand, an amount of -50 leaves 0 and a BalanceChange of -30. The sum
            // is 64-bit, so two int32 values cannot overflow it before the clamp.
            const std::int64_t after = std::clamp<std::int64_t>(before + amount, 0, INT32_MAX);
            SetBalance(player, code, after);
            data = {{"PlayFabId", player},
                    {"VirtualCurrency", code},
                    {"BalanceChange", after - before},
                    {"Balance", after}};
            return true;
        }
        if (call == "GetUserInventory") {
            json items = json::array();
            auto st = db.Prepare(
                "SELECT item, instance, display_name, annotation FROM inventory WHERE player = ?1 "
                "ORDER BY rowid");
            st.BindText(1, player);
            while (st.Step() == SqliteStep::Row)
                items.push_back({{"ItemId", std::string(st.ColumnText(0))},
                                 {"ItemInstanceId", std::string(st.ColumnText(1))},
                                 {"DisplayName", std::string(st.ColumnText(2))},
                                 {"Annotation", std::string(st.ColumnText(3))},
                                 {"UnitPrice", 0}});
            // Holds just the currencies the player has a row for; one never touched is absent, not
            // 0.
            json vc = json::object();
            auto c = db.Prepare("SELECT code, balance FROM currency WHERE player = ?1");
            c.BindText(1, player);
            while (c.Step() == SqliteStep::Row)
                vc[std::string(c.ColumnText(0))] = c.ColumnInt(1);
            data = {{"Inventory", items},
                    {"VirtualCurrency", vc},
                    {"VirtualCurrencyRechargeTimes", json::object()}};
            return true;
        }
        if (call == "GetCatalogItems") {
            json items = json::array();
            // Lists the main catalog, whose store is empty. GiftStore rows do not show up here,
            // but PurchaseItem finds them when the request names that store.
            auto st = db.Prepare(
                "SELECT item, display_name, price, currency FROM catalog WHERE store = '' ORDER BY "
                "item");
            while (st.Step() == SqliteStep::Row)
                items.push_back(
                    {{"ItemId", std::string(st.ColumnText(0))},
                     {"DisplayName", std::string(st.ColumnText(1))},
                     {"VirtualCurrencyPrices", {{std::string(st.ColumnText(3)), st.ColumnInt(2)}}},
                     {"CanBecomeCharacter", false},
                     {"IsStackable", false},
                     {"IsTradable", false},
                     {"IsLimitedEdition", false},
                     {"InitialLimitedEditionCount", 0}});
            data = {{"Catalog", items}};
            return true;
        }
        if (call == "PurchaseItem") {
            const std::string item = Str(body, "ItemId");
            const std::string code = Str(body, "VirtualCurrency");
            const std::string store = Str(body, "StoreId");
            std::int64_t price = 0;
            // The client states the price it believes in, and 0 is valid because GiftStore items
            // cost nothing. The figure is compared with the catalog below and never replaces it.
            if (item.empty() || code.empty() || !Int32(body, "Price", price, true) || price < 0) {
                e = InvalidParams("ItemId, VirtualCurrency and Price are required");
                return false;
            }
            auto st = db.Prepare(
                "SELECT display_name, price, currency FROM catalog WHERE item = ?1 AND store = ?2");
            st.BindText(1, item);
            st.BindText(2, store);
            if (st.Step() != SqliteStep::Row) {
                // Chooses between two errors: in the main catalog or GiftStore the item must be
                // what is missing, while any other name is reported as an unknown store.
                e = store.empty() || store == "GiftStore"
                        ? ApiError{400, "BadRequest", "ItemNotFound", 1047, "Item not found"}
                        : ApiError{400, "BadRequest", "StoreNotFound", 1221, "Store not found"};
                return false;
            }
            const std::string display(st.ColumnText(0));
            if (std::string(st.ColumnText(2)) != code) {
                e = {400, "BadRequest", "WrongVirtualCurrency", 1052, "Wrong virtual currency"};
                return false;
            }
            if (st.ColumnInt(1) != price) {
                e = {400, "BadRequest", "WrongPrice", 1053, "Wrong price"};
                return false;
            }
            const std::int64_t balance = Balance(player, code);
            if (balance < price) {
                e = {400, "BadRequest", "InsufficientFunds", 1059, "Insufficient funds"};
                return false;
            }
            // All checks are done before this first write, so a refused purchase changes nothing.
            // Buying red_skin for 100 CN with 120 in hand leaves 20; from GiftStore it costs 0 and
            // works with no currency at all.
            SetBalance(player, code, balance - price);
            // Each purchase gets its own instance id, so a player can own the same item several
            // times.
            const std::string instance = RandomHex(8);
            auto in = db.Prepare("INSERT INTO inventory VALUES (?1, ?2, ?3, ?4, '')");
            in.BindText(1, instance);
            in.BindText(2, player);
            in.BindText(3, item);
            in.BindText(4, display);
            in.Step();
            data = {{"Items", json::array({{{"ItemId", item},
                                            {"ItemInstanceId", instance},
                                            {"DisplayName", display},
                                            {"UnitCurrency", code},
                                            {"UnitPrice", price}}})}};
            return true;
        }
        e = {404, "NotFound", "InvalidAPIEndpoint", 1131, "Unknown call"};
        return false;
    }

    // Creates or overwrites a player for a test. The caller holds dbMutex; a body without an id is
    // ignored.
    void Seed(const json& body) {
        const std::string id = Str(body, "PlayFabId");
        if (id.empty())
            return;
        auto st = db.Prepare(
            "INSERT OR REPLACE INTO players (id, login, display_name, avatar_url) VALUES (?1, ?2, "
            "?3, ?4)");
        st.BindText(1, id);
        // Handle builds login keys starting with "custom:", "google:" or "facebook:", so no login
        // reaches a seeded player through this key. Seeding the id of a player who has logged in
        // replaces that player's login key as well.
        st.BindText(2, "seed:" + id);
        st.BindText(3, Str(body, "DisplayName"));
        st.BindText(4, Str(body, "AvatarUrl"));
        st.Step();
        // The linked table has no key that would reject duplicates, so the old rows go first;
        // otherwise seeding twice would list the accounts twice.
        auto del = db.Prepare("DELETE FROM linked WHERE player = ?1");
        del.BindText(1, id);
        del.Step();
        if (const auto l = body.find("LinkedAccounts"); l != body.end() && l->is_array()) {
            for (const json& a : *l) {
                auto in = db.Prepare("INSERT INTO linked VALUES (?1, ?2, ?3)");
                in.BindText(1, id);
                in.BindText(2, a.is_object() ? Str(a, "Platform") : "");
                in.BindText(3, a.is_object() ? Str(a, "Username") : "");
                in.Step();
            }
        }
        std::int64_t score = 0;
        // Passing `required` makes a missing HighScore return false, which here just means that
        // the stored score is left alone. A given score replaces the old one even when it is
        // lower, unlike UpdatePlayerStatistics.
        if (Int32(body, "HighScore", score, true)) {
            auto s = db.Prepare("INSERT OR REPLACE INTO statistics VALUES (?1, 'HighScore', ?2)");
            s.BindText(1, id);
            s.BindInt(2, score);
            s.Step();
        }
    }

    void OnClient(const httplib::Request& req, httplib::Response& res) {
        const std::string call =
            req.matches.size() > 1 ? std::string(req.matches[1]) : std::string();
        const std::string ticket = req.get_header_value("X-Authorization");
        int seconds = 0;
        // The fault is taken before the request is checked, so a call that would have been refused
        // anyway also uses up one count.
        switch (faults.Next(seconds)) {
            case Fault::Delay:
                // Sleeps without holding dbMutex, so other requests go on meanwhile; 0 seconds
                // means 3. The call is then handled normally, late.
                std::this_thread::sleep_for(std::chrono::seconds(seconds > 0 ? seconds : 3));
                break;
            case Fault::ServerError:
                return Fail(res, {503, "ServiceUnavailable", "ServiceUnavailable", 1123,
                                  "Service unavailable"});
            case Fault::Throttle:
                return Fail(res,
                            {429, "TooManyRequests", "APIClientRequestRateLimitExceeded", 1199,
                             "The client has exceeded the maximum API request rate"},
                            seconds > 0 ? seconds : 1);
            case Fault::Malformed:
                res.status = 200;
                res.set_content("{\"code\":200,\"data\":{\"Leaderb", "application/json");
                return;
            case Fault::Drop:
                // Promises 64 bytes and then fails on the first request for content, so the client
                // gets headers announcing a body that never arrives.
                res.set_content_provider(
                    64, "application/json",
                    [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                return;
            // The braces end the lock before dbMutex is taken again further down; holding it until
            // then would deadlock. The call goes on, so one that needs the ticket fails with 1100
            // in Handle, while a login does not look at the ticket and proceeds.
            case Fault::Expired: {
                std::lock_guard lock(dbMutex);
                auto st = db.Prepare("UPDATE sessions SET expired = 1 WHERE ticket = ?1");
                st.BindText(1, ticket);
                st.Step();
                break;
            }
            case Fault::None:
                break;
        }
        const std::string type = req.get_header_value("Content-Type");
        // A prefix test, so "application/json; charset=utf-8" passes too.
        if (type.rfind("application/json", 0) != 0)
            return Fail(res, {400, "BadRequest", "InvalidContentType", 1144,
                              "Content-Type must be application/json"});
        // The false turns exceptions off: broken JSON gives a discarded value, which is tested
        // next.
        const json body = json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return Fail(res, {400, "BadRequest", "InvalidRequest", 1071,
                              "The request is not a JSON object"});
        json data;
        ApiError e;
        // Taken after parsing and held through the whole call, so steps such as reading a balance,
        // checking it and writing it back cannot mix with another request.
        std::lock_guard lock(dbMutex);
        if (Handle(call, body, ticket, data, e))
            Reply(res, data);
        else
            Fail(res, e);
    }

    void Routes() {
        server.set_payload_max_length(kMaxBody);
        // The pattern takes letters only; a path with anything else in the call name does not
        // match and never reaches OnClient. The handlers capture `this`, which stays valid because
        // the Impl lives on the heap behind impl_.
        server.Post(
            R"(/Client/([A-Za-z]+))",
            [this](const httplib::Request& req, httplib::Response& res) { OnClient(req, res); });
        server.Post("/Admin/Fault", [this](const httplib::Request& req, httplib::Response& res) {
            const json body = json::parse(req.body, nullptr, false);
            Fault fault = Fault::None;
            // Only mode is required: a request without a count plans one fault. Mode "none" or a
            // count of 0 switches faults off, since Next() returns None for both.
            std::int64_t count = 1, seconds = 0;
            if (!body.is_object() || !ParseFault(Str(body, "mode"), fault) ||
                !Int32(body, "count", count, false) || !Int32(body, "seconds", seconds, false) ||
                count < 0 || count > 1000 || seconds < 0 || seconds > 60)
                return Fail(res, InvalidParams("mode, count (0 to 1000), seconds (0 to 60)"));
            faults.Set(fault, static_cast<int>(count), static_cast<int>(seconds));
            Reply(res, json::object());
        });
        server.Post("/Admin/SeedPlayer",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        const json body = json::parse(req.body, nullptr, false);
                        if (!body.is_object() || Str(body, "PlayFabId").empty())
                            return Fail(res, InvalidParams("PlayFabId is required"));
                        // Locked here because Impl::Seed expects its caller to hold the mutex.
                        std::lock_guard lock(dbMutex);
                        Seed(body);
                        Reply(res, json::object());
                    });
    }
};

// Does not throw when the database fails to open: the routes are still registered, Error() holds
// the reason and Bind() returns -1.
LocalBackend::LocalBackend(LocalBackendOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {
    impl_->Open();
    impl_->Routes();
}

// Stop() asks the server to end but does not wait for Run() to return, and Run() still uses impl_
// after its loop. A thread inside Run() must therefore be joined before the backend is destroyed.
LocalBackend::~LocalBackend() {
    Stop();
}

const std::string& LocalBackend::Error() const {
    return impl_->error;
}

// Port 0 lets the system choose a free port, and the return value is the one to connect to.
// Otherwise the given port comes back, or -1 when it cannot be bound.
int LocalBackend::Bind(int port) {
    if (!impl_->error.empty())
        return -1;
    if (port == 0)
        return impl_->server.bind_to_any_port("127.0.0.1");
    return impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
}

void LocalBackend::Run() {
    {
        // The test and the mark happen under one lock, so either Run() sees the stop request or
        // Stop() sees that Run() has entered; neither can miss the other.
        std::lock_guard lock(impl_->runMutex);
        if (impl_->stopRequested)
            return;
        impl_->runEntered = true;
    }
    impl_->server.listen_after_bind();
    // Lets a waiting Stop() finish even when the loop ended by itself or never started, for
    // example because no port was bound.
    std::lock_guard lock(impl_->runMutex);
    impl_->runReturned = true;
}

void LocalBackend::Stop() {
    bool entered = false;
    {
        std::lock_guard lock(impl_->runMutex);
        impl_->stopRequested = true;
        entered = impl_->runEntered;
    }
    if (!entered)
        return;  // Run() will see the request and not start
    // Once Run() is inside the server's loop, the server's stop ends it; until then keep
    // asking (the loop marks itself running as its first step).
    for (;;) {
        {
            // Held just for the test and released before the sleep, because Run() needs the same
            // mutex to report that it has returned.
            std::lock_guard lock(impl_->runMutex);
            if (impl_->runReturned)
                return;
        }
        if (impl_->server.is_running()) {
            impl_->server.stop();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Does the same as the /Admin/SeedPlayer route without going through HTTP, so it works before
// Run() too. False means the text was not an object with a PlayFabId, and nothing was changed.
bool LocalBackend::Seed(const std::string& playerJson) {
    const json body = json::parse(playerJson, nullptr, false);
    if (!body.is_object() || Str(body, "PlayFabId").empty())
        return false;
    std::lock_guard lock(impl_->dbMutex);
    impl_->Seed(body);
    return true;
}

// The same plan the /Admin/Fault route sets; it has its own mutex, so it can be changed while
// requests are being served.
FaultPlan& LocalBackend::Faults() {
    return impl_->faults;
}

}  // namespace backend
