/*
 * Lets callers use the SocialNetwork interface unchanged on a desktop: requests that take a
 * callback still complete, with an error text where the result has one, while app events are
 * ignored.
 */
#pragma once
// The desktop has no social network SDK: everything reports "not available".

#include "platform/services/SocialNetwork.h"

namespace platform {

class DesktopSocialNetwork : public SocialNetwork {
public:
    static constexpr std::string_view kNotAvailable = "not available on this device";

    bool Available() const override { return false; }
    void Initialize(std::function<void()> done) override;
    // Stays false even after Initialize has called its callback, so that callback does not mean
    // the network is usable.
    bool IsInitialized() const override { return false; }
    void ActivateApp() override {}
    void LogInWithReadPermissions(std::function<void(const SocialLoginResult&)> done) override;
    std::string AccessToken() const override { return {}; }
    void GraphRequest(std::string_view path,
                      std::function<void(const SocialGraphResult&)> done) override;
    void LogAppEvent(std::string_view, float, const SocialEventParameters&) override {}
};

}  // namespace platform
