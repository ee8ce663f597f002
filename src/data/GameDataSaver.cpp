/*
 * Forwards each static call to a single shared provider, so callers need no object and the choice
 * of storage is made in one place, Provider().
 */
#include "data/GameDataSaver.h"

#include <memory>

#include "data/PlayerPrefsDataProvider.h"

namespace game {

BaseDataProvider& GameDataSaver::Provider() {
    // The language guarantees that concurrent first calls build this static just once. The
    // unique_ptr keeps ownership, so callers must not delete what they get.
    static const std::unique_ptr<BaseDataProvider> provider =
        std::make_unique<PlayerPrefsDataProvider>();
    return *provider;
}

bool GameDataSaver::SetInt(std::string_view key, std::int32_t value) {
    return Provider().SetInt(key, value);
}

std::int32_t GameDataSaver::GetInt(std::string_view key) {
    return Provider().GetInt(key);
}

bool GameDataSaver::SetFloat(std::string_view key, float value) {
    return Provider().SetFloat(key, value);
}

float GameDataSaver::GetFloat(std::string_view key) {
    return Provider().GetFloat(key);
}

bool GameDataSaver::SetString(std::string_view key, std::string_view value) {
    return Provider().SetString(key, value);
}

std::string GameDataSaver::GetString(std::string_view key) {
    return Provider().GetString(key);
}

}  // namespace game
