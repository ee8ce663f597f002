#pragma once
// The outcome of one backend call as its caller sees it: success with the envelope's
// "data" object, or the error. The document is owned here, so Data() lives as long as
// the response.

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonNode.h"
#include "platform/net/BackendError.h"

namespace platform {

struct BackendResponse {
    bool ok = false;
    BackendError error;
    JsonDocument document;

    // The envelope's "data" (missing on failure, and on a success that had none).
    JsonNode Data() const { return ok ? document.Root().Find("data") : JsonNode(); }
};

}  // namespace platform
