#pragma once
// The real transport: libcurl's multi interface on one worker thread of its own, so any
// number of requests up to the limits share one thread and none ever blocks a frame.
//
// The worker only moves bytes: it never calls a completion, never logs a request body or
// header, and never touches game state. Finished requests wait in a locked queue until
// Deliver() hands them to their completions on the main thread.
//
// Limits: at most kMaxActive transfers at once (the rest wait their turn in order) and
// at most kMaxInFlight started and undelivered requests; past that, Start() refuses.
// HTTPS peers and host names are verified; redirects are not followed; only http and
// https are spoken, and plain http only to loopback addresses (BackendUrl). An answer
// larger than kMaxBody bytes fails as a socket error instead of filling memory.
//
// Destroying the transport stops the worker; requests still under way are dropped with
// their completions uncalled.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace platform {

class CurlTransport : public HttpTransport {
public:
    static constexpr std::size_t kMaxActive = 8;
    static constexpr std::size_t kMaxInFlight = 32;
    static constexpr std::size_t kMaxBody = 1u << 20;

    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Start(HttpRequest request, Completion done) override;
    void Deliver() override;
    std::size_t InFlight() const override { return completions_.size(); }

private:
    struct Job {
        std::uint64_t id = 0;
        HttpRequest request;
    };
    struct Finished {
        std::uint64_t id = 0;
        HttpResponse response;
    };
    struct Transfer;

    void Work();

    // Main thread only.
    std::map<std::uint64_t, Completion> completions_;
    std::vector<Finished> refused_;
    std::vector<Finished> delivering_;
    std::uint64_t nextId_ = 1;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::deque<Job> pending_;
    std::vector<Finished> done_;
    bool stop_ = false;

    void* multi_ = nullptr;  // CURLM*, used by the worker (and curl_multi_wakeup)
    std::thread worker_;
};

}  // namespace platform
