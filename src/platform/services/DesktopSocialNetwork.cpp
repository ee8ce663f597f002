/*
 * Answers each request inside the call itself, so a caller's callback has already run when the
 * call returns. Current falls back to this implementation while no other network is installed.
 */
#include "platform/services/DesktopSocialNetwork.h"

namespace platform {
namespace {
SocialNetwork* installed = nullptr;
}  // namespace

void DesktopSocialNetwork::Initialize(std::function<void()> done) {
    if (done)
        done();
}

void DesktopSocialNetwork::LogInWithReadPermissions(
    std::function<void(const SocialLoginResult&)> done) {
    if (done)
        done(SocialLoginResult{std::string(kNotAvailable), std::string(), {}});
}

void DesktopSocialNetwork::GraphRequest(std::string_view,
                                        std::function<void(const SocialGraphResult&)> done) {
    if (done)
        done(SocialGraphResult{false, std::string(kNotAvailable), {}});
}

SocialNetwork& SocialNetwork::Current() {
    static DesktopSocialNetwork desktop;
    return installed != nullptr ? *installed : desktop;
}

// Ownership stays with the caller; null brings the desktop fallback back.
void SocialNetwork::Install(SocialNetwork* network) {
    installed = network;
}

}  // namespace platform
