#include "platform/net/BackendUrl.h"

#include <cctype>

namespace platform {
namespace {
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::string BackendUrl::Host(std::string_view url) {
    const std::string lower = Lower(url);
    std::size_t start = 0;
    if (StartsWith(lower, "https://"))
        start = 8;
    else if (StartsWith(lower, "http://"))
        start = 7;
    else
        return {};
    std::string_view rest = std::string_view(lower).substr(start);
    // User info would let "http://127.0.0.1@elsewhere" pass as loopback.
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos)
        return {};
    // A bracketed IPv6 host contains colons itself, so it must be handled before the port is cut
    // off: "[::1]:8080" gives "[::1]".
    if (StartsWith(authority, "[")) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return {};
        return std::string(authority.substr(0, close + 1));
    }
    // Without a colon, find returns npos and the whole authority is kept.
    return std::string(authority.substr(0, authority.find(':')));
}

bool BackendUrl::IsLoopbackHost(std::string_view host) {
    const std::string h = Lower(host);
    return h == "127.0.0.1" || h == "localhost" || h == "[::1]";
}

bool BackendUrl::IsAllowed(std::string_view url) {
    const std::string lower = Lower(url);
    for (const char c : lower) {
        // Control characters or spaces have no place in an address we build requests on.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    }
    const std::string host = Host(url);
    if (host.empty())
        return false;
    if (StartsWith(lower, "https://"))
        return true;
    return IsLoopbackHost(host);
}

// The id is inserted as given; BackendClient::Send passes the finished address through IsAllowed
// before using it.
std::string BackendUrl::ForTitle(std::string_view titleId) {
    return "https://" + std::string(titleId) + ".playfabapi.com";
}

}  // namespace platform
