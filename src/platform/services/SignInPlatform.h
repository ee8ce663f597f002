#pragma once
// The phone's sign-in platform (the player's platform account, and the server
// authorisation code the backend login exchanges). Answers arrive on the main thread.
// The installed one is Current(); the desktop has no platform account (DesktopSignIn).

#include <functional>
#include <string>

namespace platform {

class SignInPlatform {
public:
    virtual ~SignInPlatform() = default;

    // False where the device has no platform account at all (the desktop).
    virtual bool HasPlatformAccount() const = 0;
    virtual bool IsAuthenticated() const = 0;
    // Signs the local user in; `done(success)` runs later on the main thread.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    // Valid after a successful sign-in. The code is a credential: never log it.
    virtual std::string ServerAuthCode() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string UserName() const = 0;

    static SignInPlatform& Current();
    // Null puts the desktop one back.
    static void Install(SignInPlatform* platform);
};

}  // namespace platform
