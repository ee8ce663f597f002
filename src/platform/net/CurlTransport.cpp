/*
 * Sends POST requests through libcurl on a worker thread and hands the answers back on the thread
 * that calls Deliver(). Start() records the completion and queues a job in pending_; Work() turns
 * jobs into Transfers, drives them and puts the results in done_; Deliver() matches results to
 * completions by id. Refusals bypass the worker and wait in refused_, so no completion runs inside
 * Start(). mutex_ guards pending_, done_ and stop_; the completion map and refused_ need no lock
 * because the worker leaves them alone.
 */
#include "platform/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/net/BackendUrl.h"
#include "platform/net/CurlLibrary.h"

namespace platform {
namespace {
// Only called once the library is loaded (a transport without it has no multi handle).
const CurlLibrary& Curl() {
    return *CurlLibrary::Get();
}

// The flag is shared by the whole process, so a second transport does not repeat libcurl's global
// setup.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { Curl().globalInit(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool HeaderIs(std::string_view name, std::string_view wanted) {
    if (name.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) !=
            std::tolower(static_cast<unsigned char>(wanted[i])))
            return false;
    }
    return true;
}

TransportError ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return TransportError::HostNotFound;
        case CURLE_OPERATION_TIMEDOUT:
            return TransportError::Timeout;
        case CURLE_COULDNT_CONNECT:
            return TransportError::ConnectionRefused;
        default:
            return TransportError::SocketError;
    }
}
}  // namespace

// Owns what libcurl points into during one transfer. It must not move or die while its easy handle
// is in the multi handle, because the callbacks and the POST body are reached by address.
struct CurlTransport::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpResponse response;
    bool tooLarge = false;

    ~Transfer() {
        if (easy != nullptr)
            Curl().easyCleanup(easy);
        if (headers != nullptr)
            Curl().slistFreeAll(headers);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // Checked before appending, so the body never grows past kMaxBody: with 1,048,000 bytes
        // held, a block of 1,000 would make 1,049,000, over 1,048,576, and is refused. The flag
        // lets Work() tell this abort from other write errors.
        if (t->response.body.size() + n > kMaxBody) {
            t->tooLarge = true;
            return 0;  // aborts the transfer
        }
        t->response.body.append(data, n);
        return n;
    }

    // Returns the full n even for lines it ignores, such as the status line, since libcurl aborts
    // the transfer on a different count.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        const std::string_view line(data, n);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return n;
        const std::string_view name = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (HeaderIs(name, "Retry-After")) {
            int seconds = -1;
            // Only a whole non-negative number counts: "30" gives 30, while "30s", "-5" or an HTTP
            // date gives -1.
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), seconds);
            t->response.retryAfterSeconds =
                (ec == std::errc() && end == value.data() + value.size() && seconds >= 0) ? seconds
                                                                                          : -1;
        } else if (HeaderIs(name, "X-RequestId")) {
            t->response.requestId = std::string(value.substr(0, 128));
        }
        return n;
    }

    bool Setup() {
        easy = Curl().easyInit();
        if (easy == nullptr)
            return false;
        for (const auto& [name, value] : request.headers)
            headers = Curl().slistAppend(headers, (name + ": " + value).c_str());
        Curl().easySetopt(easy, CURLOPT_URL, request.url.c_str());
        Curl().easySetopt(easy, CURLOPT_POST, 1L);
        Curl().easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(request.body.size()));
        // libcurl does not copy this data, so request.body must stay unchanged until the transfer
        // ends.
        Curl().easySetopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        Curl().easySetopt(easy, CURLOPT_HTTPHEADER, headers);
        // libcurl reads 0 as "no limit" here, hence the minimum of 1. Connecting gets at most 5
        // seconds of the total: 10000 gives 10000 and 5000, 3000 gives 3000 for both, and 0 gives
        // 1 for both.
        Curl().easySetopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, request.timeoutMs));
        Curl().easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                          std::clamp(request.timeoutMs, 1L, 5000L));
        // Keeps libcurl from using signals for timeouts, which does not suit a process with
        // several threads.
        Curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
        Curl().easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl().easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Start() checks only the request's own address, so a redirect could otherwise lead to one
        // that BackendUrl does not allow.
        Curl().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        Curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().easySetopt(easy, CURLOPT_PROXY, "");  // no proxy from the environment
        Curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        Curl().easySetopt(easy, CURLOPT_WRITEDATA, this);
        Curl().easySetopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        Curl().easySetopt(easy, CURLOPT_HEADERDATA, this);
        Curl().easySetopt(easy, CURLOPT_PRIVATE, this);
        return true;
    }
};

// The multi handle must exist before the thread starts, because Work() reads multi_ once at its
// beginning. If multiInit gives null, the worker returns at once and Start() refuses requests.
CurlTransport::CurlTransport() {
    if (CurlLibrary::Get() == nullptr)
        return;  // logged; every request is refused as "transport not available"
    GlobalInit();
    multi_ = Curl().multiInit();
    worker_ = std::thread([this] { Work(); });
}

// The order matters: set stop_, wake the worker out of its poll, join it, and only then free the
// multi handle it was using.
CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    if (multi_ != nullptr)
        Curl().multiWakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable())
        worker_.join();
    if (multi_ != nullptr)
        Curl().multiCleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Start(HttpRequest request, Completion done) {
    const std::uint64_t id = nextId_++;
    // Registered before the checks, so a refused request also has a completion for Deliver() to
    // find. The limit below therefore counts this request too: with 31 outstanding the new one
    // makes 32 and passes, and the next is refused.
    completions_.emplace(id, std::move(done));
    const auto refuse = [&](std::string why) {
        HttpResponse r;
        r.error = TransportError::Refused;
        r.errorText = std::move(why);
        refused_.push_back({id, std::move(r)});
    };
    if (!BackendUrl::IsAllowed(request.url))
        return refuse("address not allowed (plain http only to this machine)");
    if (completions_.size() > kMaxInFlight)
        return refuse("too many requests in flight");
    if (multi_ == nullptr)
        return refuse("transport not available");
    {
        std::lock_guard lock(mutex_);
        if (stop_)
            return refuse("transport stopped");
        pending_.push_back({id, std::move(request)});
    }
    Curl().multiWakeup(static_cast<CURLM*>(multi_));
}

void CurlTransport::Deliver() {
    delivering_.clear();
    delivering_.swap(refused_);
    {
        std::lock_guard lock(mutex_);
        for (Finished& f : done_)
            delivering_.push_back(std::move(f));
        done_.clear();
    }
    // Completions may start new requests; those land in refused_/pending_ for later.
    std::vector<Finished> batch;
    // The loop runs over a local vector, so a completion that calls back into the transport cannot
    // change what is being iterated.
    batch.swap(delivering_);
    for (Finished& f : batch) {
        const auto it = completions_.find(f.id);
        if (it == completions_.end())
            continue;
        // Taken out and erased before the call, so InFlight() no longer counts this request and
        // its completion can start another in the freed place.
        Completion done = std::move(it->second);
        completions_.erase(it);
        if (done)
            done(std::move(f.response));
    }
    batch.clear();
    if (delivering_.empty())
        delivering_.swap(batch);  // keeps the capacity for the next frame
}

void CurlTransport::Work() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (multi == nullptr)
        return;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<Job> start;
        {
            std::lock_guard lock(mutex_);
            if (stop_)
                break;
            // Counts the jobs taken in this round as well: with 6 active and 5 pending, 2 are
            // taken and 3 keep their place. Setup happens after the lock is released, so Start()
            // does not wait for it.
            while (!pending_.empty() && active.size() + start.size() < kMaxActive) {
                start.push_back(std::move(pending_.front()));
                pending_.pop_front();
            }
        }
        std::vector<Finished> finished;
        for (Job& job : start) {
            auto t = std::make_unique<Transfer>();
            t->id = job.id;
            t->request = std::move(job.request);
            if (!t->Setup() || Curl().multiAddHandle(multi, t->easy) != CURLM_OK) {
                HttpResponse r;
                r.error = TransportError::SocketError;
                r.errorText = "could not start the transfer";
                finished.push_back({job.id, std::move(r)});
                continue;
            }
            active.emplace(job.id, std::move(t));
        }
        int running = 0;
        Curl().multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = Curl().multiInfoRead(multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Transfer* t = nullptr;
            Curl().easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (t == nullptr)
                continue;
            // Copied now because libcurl's message is no longer valid once the handle is removed
            // below.
            const CURLcode code = msg->data.result;
            HttpResponse r = std::move(t->response);
            if (code == CURLE_OK) {
                long status = 0;
                Curl().easyGetinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
                r.status = status;
            } else {
                r.status = 0;
                r.body.clear();
                r.error = t->tooLarge ? TransportError::SocketError : ErrorOf(code);
                r.errorText = t->tooLarge ? "answer too large" : Curl().easyStrerror(code);
            }
            Curl().multiRemoveHandle(multi, t->easy);
            finished.push_back({t->id, std::move(r)});
            active.erase(t->id);
        }
        if (!finished.empty()) {
            std::lock_guard lock(mutex_);
            for (Finished& f : finished)
                done_.push_back(std::move(f));
        }
        // Sleeps until a socket is ready, Start() or the destructor wakes it, or 100 ms pass. It
        // waits even with no transfers, so an idle worker does not spin.
        Curl().multiPoll(multi, nullptr, 0, 100, nullptr);
    }
    // Handles leave the multi handle before their Transfers are destroyed at the end of this
    // function.
    for (auto& [id, t] : active)
        Curl().multiRemoveHandle(multi, t->easy);
}

}  // namespace platform
