/*
 * Forwards each static preference call to one process-wide store, which starts as a
 * MemoryPreferences and is never left null. The accessors look the store up afresh on each call,
 * so a swap through Install() takes effect with the very next one.
 */
#include "platform/prefs/Preferences.h"

#include "platform/app/Application.h"
#include "platform/prefs/MemoryPreferences.h"

#include <utility>

namespace platform {
namespace {

// Built on first use, so a call made during another file's static initialisation still finds a
// store.
std::unique_ptr<PreferencesStore>& Installed() {
    static std::unique_ptr<PreferencesStore> store = std::make_unique<MemoryPreferences>();
    return store;
}

}  // namespace

void Preferences::FlushOnQuitAndPause() {
    static Application::Token quit = 0;
    static Application::Token pause = 0;
    // The static tokens carry the earlier subscriptions into a repeated call, which drops them
    // before adding new ones. The lambdas find the store when they run, so one installed later is
    // the one flushed.
    Application::RemoveQuitSubscriber(quit);
    Application::RemovePauseSubscriber(pause);
    quit = Application::OnQuit([] { Flush(); });
    pause = Application::OnPause([](bool paused) {
        if (paused)
            Flush();
    });
}

PreferencesStore& Preferences::Store() {
    return *Installed();
}

std::unique_ptr<PreferencesStore> Preferences::Install(std::unique_ptr<PreferencesStore> store) {
    if (!store) {
        store = std::make_unique<MemoryPreferences>();
    }
    // Ownership of the old store passes to the caller; ignoring the result destroys it here.
    return std::exchange(Installed(), std::move(store));
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t def) {
    return Store().GetInt(key, def);
}

float Preferences::GetFloat(std::string_view key, float def) {
    return Store().GetFloat(key, def);
}

std::string Preferences::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) {
    Store().SetInt(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

bool Preferences::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void Preferences::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void Preferences::DeleteAll() {
    Store().DeleteAll();
}

bool Preferences::Flush() {
    return Store().Flush();
}

}  // namespace platform
