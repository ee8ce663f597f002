#pragma once
// What loading an animation set or an override set from content gave: the loaded value
// (null when nothing usable was left) and every problem found on the way. A value with
// errors is usable, with the faulty parts dropped or repaired as the loader says.

#include <memory>

#include "platform/json/JsonReadResult.h"

namespace platform {

template <class T>
struct AnimationLoad {
    std::shared_ptr<const T> value;
    JsonReadResult errors;

    // Loaded and nothing was wrong.
    bool Ok() const { return value != nullptr && errors.Ok(); }
};

}  // namespace platform
