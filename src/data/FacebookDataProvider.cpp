/*
 * Stubs out a data provider: each operation ignores its arguments, passes its own name to one
 * shared logging helper and returns a fixed value, so no data is read or changed.
 */
#include "data/FacebookDataProvider.h"

#include "platform/log/Log.h"

namespace game {
namespace {

// The view is copied into a std::string first because a string literal and a string_view have no
// operator+ between them.
void NotImplemented(std::string_view operation) {
    platform::Log::Error("FacebookDataProvider: " + std::string(operation) + " is not implemented");
}

}  // namespace

bool FacebookDataProvider::SetInt(std::string_view, std::int32_t) {
    NotImplemented("SetInt");
    return false;
}

std::int32_t FacebookDataProvider::GetInt(std::string_view) const {
    NotImplemented("GetInt");
    return 0;
}

bool FacebookDataProvider::SetFloat(std::string_view, float) {
    NotImplemented("SetFloat");
    return false;
}

float FacebookDataProvider::GetFloat(std::string_view) const {
    NotImplemented("GetFloat");
    return 0.0f;
}

bool FacebookDataProvider::SetString(std::string_view, std::string_view) {
    NotImplemented("SetString");
    return false;
}

std::string FacebookDataProvider::GetString(std::string_view) const {
    NotImplemented("GetString");
    return {};
}

}  // namespace game
