/*
 * Reports sign-in as failed at once, and serves as the fallback while no other platform is
 * installed.
 */
#include "platform/services/DesktopSignIn.h"

#include "platform/log/Log.h"

namespace platform {
namespace {
SignInPlatform* installed = nullptr;
}  // namespace

void DesktopSignIn::Authenticate(std::function<void(bool)> done) {
    Log::Info("Sign-in: no platform account on this device");
    if (done)
        done(false);
}

SignInPlatform& SignInPlatform::Current() {
    static DesktopSignIn desktop;
    return installed != nullptr ? *installed : desktop;
}

// Keeps only the pointer, so the object must outlive its use; null restores the fallback.
void SignInPlatform::Install(SignInPlatform* platform) {
    installed = platform;
}

}  // namespace platform
