#pragma once
// Why a backend call failed: the backend's error wrapper, or a local stand-in for a
// failure that never got a readable answer (no connection, timeout, broken body).

#include <string>

namespace platform {

struct BackendError {
    // Local pseudo-codes for failures without an answer, as other clients of this API use.
    static constexpr int kHostNotFound = 1;
    static constexpr int kConnectionTimeout = 2;
    static constexpr int kConnectionRefused = 3;
    static constexpr int kSocketError = 4;
    static constexpr int kMalformedAnswer = 5;
    static constexpr int kTitleNotSet = 6;
    static constexpr int kNotSent = 7;

    static constexpr int kNotAuthenticated = 1074;
    static constexpr int kInvalidSessionTicket = 1100;
    static constexpr int kThrottled = 1199;

    int httpCode = 0;
    std::string status;  // HTTP status text of the wrapper
    std::string error;   // the error's name
    int errorCode = 0;
    std::string errorMessage;
    std::string errorDetails;  // field: messages; ...
    std::string requestId;
    int retryAfterSeconds = -1;

    // The one-line report logged after a failure. Built from outside text, so it is
    // capped and stripped of control characters; it never holds a request's body.
    std::string Report() const;
};

}  // namespace platform
