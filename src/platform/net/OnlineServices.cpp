/*
 * Builds the transport and the backend client on top of it, and passes the frame's updates to the
 * client. When the settings give neither an address nor a title, or the address is refused, both
 * pointers stay null and the other methods turn into no-ops or empty results.
 */
#include "platform/net/OnlineServices.h"

#include <chrono>
#include <thread>

#include "platform/app/FrameDriver.h"
#include "platform/log/Log.h"
#include "platform/net/BackendClient.h"
#include "platform/net/BackendUrl.h"
#include "platform/net/CurlTransport.h"
#include "platform/services/AnalyticsService.h"

namespace platform {

OnlineServices::OnlineServices(const OnlineSettings& settings) {
    // Set before the early returns, so analytics are written in offline sessions too.
    AnalyticsService::Current().SetFile(settings.analyticsFile);
    if (!settings.backendUrl.empty() && !BackendUrl::IsAllowed(settings.backendUrl)) {
        Log::Error(
            "Backend address refused (plain http is allowed only to 127.0.0.1, localhost "
            "or [::1]); playing offline");
        return;
    }
    if (settings.titleId.empty() && settings.backendUrl.empty())
        return;  // offline by choice
    transport_ = std::make_unique<CurlTransport>();
    client_ = std::make_unique<BackendClient>(
        *transport_, BackendSettings{settings.backendUrl, settings.titleId, settings.timeoutMs});
    BackendClient::Install(client_.get());
    Log::Info("Backend: " + client_->BaseUrl());
}

// The client holds a reference to the transport, so it goes first. Current is cleared only if it
// is still this client, which leaves one installed later in place.
OnlineServices::~OnlineServices() {
    if (BackendClient::Current() == client_.get())
        BackendClient::Install(nullptr);
    client_.reset();
    transport_.reset();
    AnalyticsService::Current().SetFile({});
}

BackendStats OnlineServices::Stats() const {
    return client_ ? client_->Stats() : BackendStats{};
}

std::size_t OnlineServices::InFlight() const {
    return client_ ? client_->InFlight() : 0;
}

void OnlineServices::AttachTo(FrameDriver& driver) {
    // The hook captures this, so the object must outlive the driver's use of it.
    driver.AddHook(FramePhase::Queued, [this] { Update(); });
}

void OnlineServices::Update() {
    if (client_)
        client_->Update();
}

// Offline it returns true at once. With 0 seconds it delivers nothing and just reports whether
// anything is in flight.
bool OnlineServices::Drain(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (InFlight() > 0 && std::chrono::steady_clock::now() < end) {
        Update();
        if (InFlight() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return InFlight() == 0;
}

}  // namespace platform
