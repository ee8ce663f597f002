#pragma once
// What came back for one request: the HTTP status and body, or a transport failure that
// never reached an answer (then status is 0).

#include <string>

namespace platform {

enum class TransportError {
    None,
    HostNotFound,
    Timeout,
    ConnectionRefused,
    SocketError,  // dropped connection, reset, broken answer
    Refused,      // not sent at all: address not allowed, too many in flight, shut down
};

struct HttpResponse {
    long status = 0;
    std::string body;
    TransportError error = TransportError::None;
    std::string errorText;       // the transport's own words when error is set
    int retryAfterSeconds = -1;  // the Retry-After header, -1 when absent or unreadable
    std::string requestId;       // the X-RequestId header, for error reports
};

}  // namespace platform
