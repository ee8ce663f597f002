#pragma once
// The local backend: the part of the backend's Client REST API the game uses, with the
// same envelope ({"code":200,"status":"OK","data":{...}}), error wrapper and error codes,
// over HTTP on 127.0.0.1 only, keeping players, sessions, user data, statistics ("Max"
// aggregation), currencies, inventory and a small catalogue in SQLite.
//
// Calls: LoginWithCustomID, LoginWithGoogleAccount, LoginWithFacebook, GetUserData,
// UpdateUserData, UpdatePlayerStatistics, UpdateAvatarUrl, GetLeaderboard,
// GetLeaderboardAroundPlayer, UpdateUserTitleDisplayName, AddUserVirtualCurrency,
// GetUserInventory, GetCatalogItems, PurchaseItem.
//
// For tests only, two admin calls on the same port: POST /Admin/Fault
// {"mode":"429","count":1,"seconds":1} arms the fault mode (FaultPlan), and
// POST /Admin/SeedPlayer {"PlayFabId","DisplayName","AvatarUrl","LinkedAccounts":[...],
// "HighScore"} puts a known player on the board.
//
// Every value of a request reaches SQLite as a bound parameter, never as SQL text.

#include <memory>
#include <string>

#include "FaultPlan.h"

namespace backend {

struct LocalBackendOptions {
    std::string database = ":memory:";  // a file path, or SQLite's in-memory database
    std::string titleId;                // when set, logins must name this title
};

class LocalBackend {
public:
    explicit LocalBackend(LocalBackendOptions options);
    ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // Empty when the database opened and its tables exist.
    const std::string& Error() const;

    // Binds 127.0.0.1:port (0 picks a free port); the port, or -1 on failure.
    int Bind(int port);
    // Serves until Stop() (from another thread or a signal watcher).
    void Run();
    void Stop();

    FaultPlan& Faults();
    // What POST /Admin/SeedPlayer does, for tests that hold the server in process; false
    // when the text is not an object with a PlayFabId.
    bool Seed(const std::string& playerJson);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
