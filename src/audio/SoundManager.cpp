#include "audio/SoundManager.h"

#include <optional>

namespace game {
namespace {
std::optional<SoundManagerSettings>& Settings() {
    static std::optional<SoundManagerSettings> settings;
    return settings;
}
}  // namespace

SoundManagerSettings& SoundManager::GetSettings() {
    auto& s = Settings();
    if (!s) {
        s.emplace();
        s->LoadSettings();
    }
    return *s;
}

void SoundManager::ResetForTesting() {
    Settings().reset();
}

}  // namespace game
