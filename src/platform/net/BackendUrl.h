#pragma once
// Which backend addresses the game may talk to: HTTPS anywhere, plain HTTP only to this
// machine (127.0.0.1, localhost, [::1]), so a session ticket never crosses a network in
// the clear.

#include <string>
#include <string_view>

namespace platform {

class BackendUrl {
public:
    // True for "https://host[:port][/...]" and for "http://" to a loopback host.
    static bool IsAllowed(std::string_view url);
    static bool IsLoopbackHost(std::string_view host);
    // The host part of an http(s) URL ("" when it has none).
    static std::string Host(std::string_view url);
    // The real backend's address for a title: "https://<titleId>.playfabapi.com".
    static std::string ForTitle(std::string_view titleId);
};

}  // namespace platform
