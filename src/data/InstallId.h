#pragma once
// This install's own backend identifier, for the custom-id login where there is no
// platform account: made once from random bytes and kept in the preferences store under
// "BackendInstallId". One identifier shared by every install would merge all players
// into one account. It is a credential: never logged.

#include <string>
#include <string_view>

namespace game {

class InstallId {
public:
    static constexpr std::string_view kKey = "BackendInstallId";

    // The stored identifier, made and stored (flushed) first when there is none or the
    // stored one is not 32 hexadecimal digits.
    static std::string Get();
};

}  // namespace game
