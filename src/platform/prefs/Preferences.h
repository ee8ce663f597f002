#pragma once
// The preferences the game calls: Preferences::GetInt("coins") and so on, forwarded to the
// one installed store (see PreferencesStore for what each call guarantees).
//
// Until a store is installed the calls go to an in-memory store, so code and tests that
// never install one still work (and save nothing). Start-up installs the real
// SqlitePreferences; the quit notice calls Flush(). Main thread only.

#include "platform/prefs/PreferencesStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Preferences {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Flush();

    // Makes `store` the one every call uses and hands back the previous one (the default
    // in-memory store included), without flushing either. Null installs a fresh in-memory
    // store.
    static std::unique_ptr<PreferencesStore> Install(std::unique_ptr<PreferencesStore> store);
    // The installed store; the reference stays valid until the next Install().
    static PreferencesStore& Store();

    // Subscribes Flush() to the application's quit notice and to its pause notice (the game
    // paused or sent to the background), so nothing pending is lost when the process goes
    // away. Calling it again does not subscribe twice.
    static void FlushOnQuitAndPause();
};

}  // namespace platform
