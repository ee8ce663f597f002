#pragma once
// The backend's REST client: POSTs JSON to "<base>/Client/<Call>", reads the envelope
// ({"code":200,"data":{...}} or the error wrapper) and answers each call exactly once,
// on the main thread, from Update() (the frame loop calls it once per frame).
//
// Sessions: a successful login's session ticket is kept in memory only and sent as
// X-Authorization on every other call; it is never logged. When a call fails because the
// ticket expired (1100) or is missing (1074), the last login is sent again once and the
// call retried once after it succeeds.
//
// Throttling: a 429 answer waits the time the backend gives (Retry-After or
// retryAfterSeconds, at most kMaxRetryAfterSeconds) and is retried, at most
// kMaxThrottleRetries times. Nothing else is retried: timeouts, 5xx and broken answers
// fail at once with their error.
//
// Base address: "https://<titleId>.playfabapi.com" unless a base URL is set (the local
// backend); a base URL that BackendUrl does not allow makes every call fail unsent.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/net/BackendResponse.h"
#include "platform/net/BackendStats.h"
#include "platform/net/HttpTransport.h"

namespace platform {

enum class BackendAuth {
    Login,    // no ticket; a success's SessionTicket becomes the session
    Session,  // sends the session ticket
};

struct BackendSettings {
    std::string baseUrl;  // empty: the real backend of the title
    std::string titleId;  // empty: not configured
    long timeoutMs = 10000;
};

class BackendClient {
public:
    using Callback = std::function<void(BackendResponse)>;
    static constexpr int kMaxThrottleRetries = 2;
    static constexpr int kMaxRetryAfterSeconds = 120;

    BackendClient(HttpTransport& transport, BackendSettings settings);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // The client the game's backend calls go through; null when none is installed.
    static BackendClient* Current() { return current_; }
    static void Install(BackendClient* client) { current_ = client; }

    const std::string& TitleId() const { return settings_.titleId; }
    const std::string& BaseUrl() const { return baseUrl_; }
    bool HasSession() const { return !sessionTicket_.empty(); }

    // Queues one call; `done` runs later from Update(), never inside Call().
    void Call(std::string_view name, std::string body, BackendAuth auth, Callback done);

    // Delivers finished calls and sends retries that are due. Main thread only.
    void Update();

    const BackendStats& Stats() const { return stats_; }
    std::size_t InFlight() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        std::string name;
        std::string body;
        BackendAuth auth = BackendAuth::Session;
        Callback done;
        int throttleRetries = 0;
        bool reloggedIn = false;
        bool internal = false;  // a login sent again by the client itself
    };
    struct Delayed {
        Clock::time_point due;
        Pending call;
    };

    void Send(Pending call);
    void OnAnswer(Pending call, HttpResponse response);
    void Finish(Pending& call, BackendResponse response);
    void Relogin(Pending call);

    HttpTransport& transport_;
    BackendSettings settings_;
    std::string baseUrl_;
    std::string sessionTicket_;
    std::string lastLoginName_;
    std::string lastLoginBody_;  // in memory only: it holds the login's credential
    std::vector<Delayed> delayed_;
    std::vector<Pending> ready_;  // finished without being sent, answered at Update()
    BackendStats stats_;
    std::thread::id mainThread_;
    static inline BackendClient* current_ = nullptr;
};

}  // namespace platform
