#pragma once
// The local backend's fault mode: the next `count` Client calls misbehave in one way, so
// tests can see the game survive each failure of the real service.

#include <mutex>
#include <string>
#include <string_view>

namespace backend {

enum class Fault {
    None,
    Delay,        // answers after `seconds` (past the client's timeout)
    ServerError,  // 503 ServiceUnavailable
    Throttle,     // 429 with Retry-After `seconds`
    Malformed,    // 200 with a body that is not JSON
    Drop,         // headers, then the connection closes without the body
    Expired,      // the caller's session ticket expires (1100)
};

// "delay", "5xx", "429", "malformed", "drop", "expired"; false for anything else.
bool ParseFault(std::string_view name, Fault& out);

class FaultPlan {
public:
    void Set(Fault fault, int count, int seconds);
    // The fault for the call now starting (counts one down), or None.
    Fault Next(int& seconds);

private:
    std::mutex mutex_;
    Fault fault_ = Fault::None;
    int count_ = 0;
    int seconds_ = 0;
};

}  // namespace backend
