#pragma once
// A user-data read: key -> stored record (only its text is read).

#include <functional>
#include <map>
#include <string>

namespace game {

struct UserDataRecord {
    std::string Value;
};

struct GetUserDataResult {
    std::map<std::string, UserDataRecord, std::less<>> Data;
};

}  // namespace game
