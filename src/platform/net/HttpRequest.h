#pragma once
// One HTTP POST as the transport sends it: where, what and with which headers. The body is
// sent as given; the transport adds nothing of its own but the timeout.

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole request, connection included; past it the request fails as a timeout.
    long timeoutMs = 10000;
};

}  // namespace platform
