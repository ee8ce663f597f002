/*
 * Joins the filled-in fields of an error into one log line, passing the text fields through Clean.
 * A 401 can give "HTTP 401 Unauthorized: NotAuthenticated (1074)".
 */
#include "platform/net/BackendError.h"

namespace platform {
namespace {
constexpr std::size_t kMaxPart = 200;

std::string Clean(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // The cap is per field: 200 characters are kept, then "..." is added.
        if (out.size() >= kMaxPart) {
            out += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? ' ' : c;
    }
    return out;
}
}  // namespace

std::string BackendError::Report() const {
    std::string out = "HTTP " + std::to_string(httpCode);
    if (!status.empty())
        out += " " + Clean(status);
    out += ": " + (error.empty() ? std::string("Error") : Clean(error)) + " (" +
           std::to_string(errorCode) + ")";
    if (!errorMessage.empty())
        out += " " + Clean(errorMessage);
    if (!errorDetails.empty())
        out += " [" + Clean(errorDetails) + "]";
    // Negative means no wait was given; 0 is a real value and is printed.
    if (retryAfterSeconds >= 0)
        out += " retry after " + std::to_string(retryAfterSeconds) + " s";
    if (!requestId.empty())
        out += " request " + Clean(requestId);
    return out;
}

}  // namespace platform
