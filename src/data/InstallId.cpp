/*
 * Returns the stored identifier, or draws a new one and writes it back, so later calls find the
 * same one.
 */
#include "data/InstallId.h"

#include <random>

#include "platform/prefs/Preferences.h"

namespace game {
namespace {
// Lower-case digits fail too: Get() writes upper case only.
bool Valid(std::string_view id) {
    if (id.size() != 32)
        return false;
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}
}  // namespace

std::string InstallId::Get() {
    std::string id = platform::Preferences::GetString(kKey, "");
    if (Valid(id))
        return id;
    // Not the game's seeded generator: the identifier must differ between installs.
    std::random_device device;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    id.clear();
    // Each draw gives one digit from its low four bits, e.g. 0x2B & 0xF = 11 gives 'B'.
    for (int i = 0; i < 32; ++i)
        id += kDigits[device() & 0xfu];
    platform::Preferences::SetString(kKey, id);
    platform::Preferences::Flush();
    return id;
}

}  // namespace game
