#pragma once
// The preferences store a headless run plays against: in memory by default, so the same
// seed always gives the same run, or the real store in a folder (catrun_headless --data),
// so what a run keeps (the best time, and whatever else the game stores) is there for the
// next run on that folder.

#include <filesystem>
#include <memory>

#include "platform/prefs/PreferencesStore.h"

namespace game::scene {

// An empty folder gives the in-memory store. A folder is created when missing; a file the
// store cannot use is handled as the game handles it (logged, the run plays memory-only).
std::unique_ptr<platform::PreferencesStore> OpenHeadlessStore(const std::filesystem::path& folder);

}  // namespace game::scene
