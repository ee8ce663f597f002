#pragma once
// Sends HTTP requests off the main thread. Start() only queues; the completion of every
// started request is called exactly once, on the main thread, from Deliver() (the frame
// loop calls it once per frame in its queued phase). A request the transport cannot take
// (address not allowed, too many in flight, shut down) also completes through Deliver(),
// with TransportError::Refused, so callers see one path.

#include <cstddef>
#include <functional>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class HttpTransport {
public:
    using Completion = std::function<void(HttpResponse)>;

    virtual ~HttpTransport() = default;
    virtual void Start(HttpRequest request, Completion done) = 0;
    // Calls the completions of every finished request, in the order they finished.
    virtual void Deliver() = 0;
    // Requests started and not yet delivered.
    virtual std::size_t InFlight() const = 0;
};

}  // namespace platform
