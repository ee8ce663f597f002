#pragma once
// What the game reads of a login's answer. The session ticket stays inside the backend
// client and is not copied here.

#include <string>

namespace game {

struct LoginResult {
    std::string PlayFabId;
    bool NewlyCreated = false;
};

}  // namespace game
