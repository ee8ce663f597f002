#pragma once
// The desktop's sign-in platform: there is no platform account, so sign-in always
// reports failure and the backend login uses this install's own identifier.

#include "platform/services/SignInPlatform.h"

namespace platform {

class DesktopSignIn : public SignInPlatform {
public:
    bool HasPlatformAccount() const override { return false; }
    bool IsAuthenticated() const override { return false; }
    void Authenticate(std::function<void(bool)> done) override;
    std::string ServerAuthCode() const override { return {}; }
    std::string UserId() const override { return {}; }
    std::string UserName() const override { return {}; }
};

}  // namespace platform
