#pragma once
// The session's online services, made by the entry points: the HTTP transport, the
// backend client (installed as BackendClient::Current while this lives) and the analytics
// file. Without a backend URL and a title id there is no backend client and the game
// plays offline. Attached to a frame driver, the client delivers its answers in the
// frame's queued phase.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/net/BackendStats.h"

namespace platform {

class BackendClient;
class CurlTransport;
class FrameDriver;

struct OnlineSettings {
    std::string backendUrl;  // empty: the real backend of the title
    std::string titleId;     // empty: no backend at all
    long timeoutMs = 10000;
    std::filesystem::path analyticsFile;  // empty: analytics events are not written
};

class OnlineServices {
public:
    explicit OnlineServices(const OnlineSettings& settings);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Null when offline (no title id, or an address that is not allowed).
    BackendClient* Client() const { return client_.get(); }
    BackendStats Stats() const;
    std::size_t InFlight() const;

    void AttachTo(FrameDriver& driver);
    void Update();
    // Delivers answers until nothing is in flight or `seconds` of real time have passed
    // (the end of a headless run); true when everything was answered.
    bool Drain(double seconds);

private:
    std::unique_ptr<CurlTransport> transport_;
    std::unique_ptr<BackendClient> client_;
};

}  // namespace platform
