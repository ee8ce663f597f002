/*
 * Carries each backend call from Call to its callback. Send either starts an HTTP request or,
 * without a usable address, parks the call in ready_. Update answers the parked calls, lets the
 * transport deliver, then resends the delayed calls that are due. OnAnswer sorts an answer into
 * success, throttle wait, new login or failure. A Pending is moved along this path, so one owner
 * holds the callback at a time and the retry marks travel with the call. Final outcomes go through
 * Finish, which counts them and runs the callback.
 */
#include "platform/net/BackendClient.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/net/BackendUrl.h"

namespace platform {
namespace {
constexpr std::string_view kSdkHeader = "CatRun-1";

int PseudoCode(TransportError e) {
    switch (e) {
        case TransportError::HostNotFound:
            return BackendError::kHostNotFound;
        case TransportError::Timeout:
            return BackendError::kConnectionTimeout;
        case TransportError::ConnectionRefused:
            return BackendError::kConnectionRefused;
        case TransportError::Refused:
            return BackendError::kNotSent;
        default:
            return BackendError::kSocketError;
    }
}

std::string_view PseudoName(TransportError e) {
    switch (e) {
        case TransportError::HostNotFound:
            return "HostnameNotFound";
        case TransportError::Timeout:
            return "ConnectionTimeout";
        case TransportError::ConnectionRefused:
            return "ConnectionRefused";
        case TransportError::Refused:
            return "NotSent";
        default:
            return "SocketError";
    }
}

std::string Text(JsonNode n) {
    const auto s = n.GetString();
    return s ? std::string(*s) : std::string();
}

// Reads a number that must fit an int. A missing value or one out of range, such as 3000000000,
// gives the fallback instead of being cut down by the cast.
int Int(JsonNode n, int fallback) {
    const auto v = n.GetInt64();
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
        return fallback;
    return static_cast<int>(*v);
}

// Flattens the per-field messages into one line: {"Email":["bad","taken"]} becomes "Email: bad
// taken", with "; " between fields. At most 16 fields and 8 messages per field are read, which
// bounds the work on a huge answer.
std::string Details(JsonNode details) {
    std::string out;
    for (std::size_t i = 0; i < details.Size() && i < 16; ++i) {
        if (!out.empty())
            out += "; ";
        out += std::string(details.KeyAt(i)) + ":";
        const JsonNode list = details.At(i);
        for (std::size_t j = 0; j < list.Size() && j < 8; ++j)
            out += " " + Text(list.At(j));
    }
    return out;
}
}  // namespace

BackendClient::BackendClient(HttpTransport& transport, BackendSettings settings)
    : transport_(transport),
      settings_(std::move(settings)),
      mainThread_(std::this_thread::get_id()) {
    baseUrl_ =
        settings_.baseUrl.empty()
            ? (settings_.titleId.empty() ? std::string() : BackendUrl::ForTitle(settings_.titleId))
            : settings_.baseUrl;
    // Send appends "/Client/", so trailing slashes would double up in the URL.
    while (!baseUrl_.empty() && baseUrl_.back() == '/')
        baseUrl_.pop_back();
}

BackendClient::~BackendClient() {
    // A client that has been replaced by another Install must not uninstall its successor.
    if (current_ == this)
        current_ = nullptr;
}

std::size_t BackendClient::InFlight() const {
    return transport_.InFlight() + delayed_.size() + ready_.size();
}

void BackendClient::Call(std::string_view name, std::string body, BackendAuth auth, Callback done) {
    Pending call{std::string(name), std::move(body), auth, std::move(done)};
    // Remembered before the outcome is known, and copied because the call itself is moved into
    // Send. Relogin uses Send directly, so a repeated login does not pass through here.
    if (auth == BackendAuth::Login) {
        lastLoginName_ = call.name;
        lastLoginBody_ = call.body;
    }
    Send(std::move(call));
}

void BackendClient::Send(Pending call) {
    if (baseUrl_.empty() || !BackendUrl::IsAllowed(baseUrl_)) {
        // Answered from Update() like every other call, so callers see one path.
        ready_.push_back(std::move(call));
        return;
    }
    HttpRequest request;
    request.url = baseUrl_ + "/Client/" + call.name;
    request.body = call.body.empty() ? std::string("{}") : call.body;
    request.timeoutMs = settings_.timeoutMs;
    request.headers = {{"Content-Type", "application/json; charset=utf-8"},
                       {"Accept", "application/json"},
                       {"X-PlayFabSDK", std::string(kSdkHeader)}};
    // Without a ticket the request still goes out, just without the header. The ticket is read at
    // each send, so a retry after a new login carries the new one.
    if (call.auth == BackendAuth::Session && !sessionTicket_.empty())
        request.headers.emplace_back("X-Authorization", sessionTicket_);
    // The handler owns the call but holds a plain pointer to the client, so the client must still
    // exist when the transport runs it.
    transport_.Start(std::move(request), [this, c = std::move(call)](HttpResponse r) mutable {
        OnAnswer(std::move(c), std::move(r));
    });
}

void BackendClient::Update() {
    // The main thread is whichever thread constructed the client.
    if (std::this_thread::get_id() != mainThread_) {
        Log::Error("BackendClient::Update called off the main thread; nothing delivered");
        return;
    }
    // Swapped out first because a callback may issue another Call, which can push into ready_
    // during the loop. Such a call waits for the next Update.
    std::vector<Pending> unsent;
    unsent.swap(ready_);
    for (Pending& call : unsent) {
        BackendResponse r;
        r.error.errorCode = BackendError::kNotSent;
        // With neither a title nor a base URL nothing was configured. Otherwise an address was
        // given but is unusable; a base URL of "/" also ends here, as it is stripped to nothing.
        r.error.error = settings_.titleId.empty() && settings_.baseUrl.empty()
                            ? "TitleNotSet"
                            : "AddressNotAllowed";
        if (r.error.error == "TitleNotSet")
            r.error.errorCode = BackendError::kTitleNotSet;
        r.error.errorMessage = "no backend address to send " + call.name + " to";
        Finish(call, std::move(r));
    }
    transport_.Deliver();
    if (delayed_.empty())
        return;
    const Clock::time_point now = Clock::now();
    // Due calls are taken out of delayed_ before any is sent, so the iteration is finished before
    // Send runs.
    std::vector<Pending> due;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(it->call));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& call : due) {
        ++stats_.retried;
        Send(std::move(call));
    }
}

void BackendClient::OnAnswer(Pending call, HttpResponse http) {
    BackendResponse r;
    r.error.httpCode = static_cast<int>(http.status);
    r.error.requestId = http.requestId;
    if (http.error != TransportError::None) {
        // Every transport failure reports 408; errorCode and the error name tell the kinds apart.
        r.error.httpCode = 408;
        r.error.errorCode = PseudoCode(http.error);
        r.error.error = std::string(PseudoName(http.error));
        r.error.errorMessage = http.errorText;
        Finish(call, std::move(r));
        return;
    }
    r.document = JsonDocument::Parse(http.body);
    const JsonNode root = r.document.Root();
    if (!r.document.Ok() || !root.Is(JsonType::Object)) {
        r.error.errorCode = BackendError::kMalformedAnswer;
        r.error.error = "MalformedAnswer";
        r.error.errorMessage = "the answer is not a JSON object";
        r.document = JsonDocument();
        Finish(call, std::move(r));
        return;
    }
    // The envelope's own code wins over the HTTP status, which only fills in when the code is
    // missing or unreadable.
    const int code = Int(root.Find("code"), static_cast<int>(http.status));
    const JsonNode data = root.Find("data");
    // A success may lack data, but data of another type, such as a string, is treated as a failure
    // even with code 200.
    if (code == 200 && (data.Is(JsonType::Object) || !data.Exists())) {
        r.ok = true;
        // Stored before Finish, so a callback that sends a Session call, including the retry in
        // Relogin, already uses the new ticket. A login answer without a ticket leaves the old one
        // in place.
        if (call.auth == BackendAuth::Login) {
            const std::string ticket = Text(data.Find("SessionTicket"));
            if (!ticket.empty())
                sessionTicket_ = ticket;
        }
        Finish(call, std::move(r));
        return;
    }
    BackendError& e = r.error;
    e.httpCode = code != 0 ? code : static_cast<int>(http.status);
    e.status = Text(root.Find("status"));
    e.error = Text(root.Find("error"));
    e.errorCode = Int(root.Find("errorCode"), 0);
    e.errorMessage = Text(root.Find("errorMessage"));
    e.errorDetails = Details(root.Find("errorDetails"));
    e.retryAfterSeconds = Int(root.Find("retryAfterSeconds"), http.retryAfterSeconds);
    if (e.retryAfterSeconds < 0)
        e.retryAfterSeconds = http.retryAfterSeconds;
    r.document = JsonDocument();

    // The count lives in the call, so a call is sent at most three times for throttling; the next
    // throttled answer is final.
    if ((e.httpCode == 429 || e.errorCode == BackendError::kThrottled) &&
        call.throttleRetries < kMaxThrottleRetries) {
        // No stated wait (-1) becomes 1 second, 0 stays 0, and 300 is cut to 120.
        const int wait =
            std::clamp(e.retryAfterSeconds < 0 ? 1 : e.retryAfterSeconds, 0, kMaxRetryAfterSeconds);
        Log::Warning("Backend call " + call.name + " throttled; retrying in " +
                     std::to_string(wait) + " s");
        ++call.throttleRetries;
        delayed_.push_back({Clock::now() + std::chrono::seconds(wait), std::move(call)});
        return;
    }
    // Login calls are excluded and reloggedIn is checked, or a rejected login or ticket could loop
    // forever. An empty stored body means there is no login to repeat.
    if ((e.errorCode == BackendError::kInvalidSessionTicket ||
         e.errorCode == BackendError::kNotAuthenticated) &&
        call.auth == BackendAuth::Session && !call.reloggedIn && !lastLoginBody_.empty()) {
        Log::Warning("Backend session expired; logging in again before retrying " + call.name);
        sessionTicket_.clear();
        Relogin(std::move(call));
        return;
    }
    Finish(call, std::move(r));
}

void BackendClient::Relogin(Pending call) {
    call.reloggedIn = true;
    Pending login{lastLoginName_, lastLoginBody_, BackendAuth::Login, {}};
    login.done = [this, original = std::move(call)](BackendResponse answer) mutable {
        // When the login fails, the original caller receives the login's error as its own answer.
        if (!answer.ok) {
            Finish(original, std::move(answer));
            return;
        }
        ++stats_.retried;
        Send(std::move(original));
    };
    // The login's own outcome is not counted: the original call's is.
    login.internal = true;
    Send(std::move(login));
}

void BackendClient::Finish(Pending& call, BackendResponse response) {
    // Counted before the callback runs, so Stats() read inside it already includes this call.
    if (!call.internal) {
        if (response.ok)
            ++stats_.succeeded;
        else
            ++stats_.failed;
    }
    if (!call.done)
        return;
    Callback done = std::move(call.done);
    // An exception is logged here so that it does not cut short the loop in Update and leave other
    // calls unanswered.
    try {
        done(std::move(response));
    } catch (const std::exception& ex) {
        Log::Error(std::string("Backend callback of ") + call.name + " threw: " + ex.what());
    }
}

}  // namespace platform
