#pragma once
// Answer codes of a dialog, single bits so a dialog can offer several, and the callback
// that receives the answer.

#include <cstdint>
#include <functional>

namespace platform {
class Component;
}

namespace game {

enum class MessageBoxResult : std::int32_t {
    Undefined = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
};

// Called once when the dialog closes; the sender is the notification manager that showed it.
using MessageBoxResultCallback =
    std::function<void(platform::Component* sender, MessageBoxResult result)>;

}  // namespace game
