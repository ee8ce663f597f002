#pragma once
// What a recorded run and its playback must agree on: the fingerprint of the build and the
// content, the settings a run starts with, and the hash of the run's state at its end.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scene/main/ReplayFile.h"

namespace game::scene {

struct MainScene;

// The replay logic's version and every file of the content's Data folder (names and bytes):
// a replay recorded with other rules or other content no longer plays the same run.
std::uint64_t BuildFingerprint(const std::filesystem::path& dataFolder);

// The run settings stored now (run tuning, the profile's health, easy mode); a key that is
// not stored is left out, so playback takes the same default.
std::vector<ReplaySetting> CaptureRunSettings();
// Whether the key is one of those settings (a replay may set nothing else).
bool IsRunSetting(const ReplaySetting& setting);
void ApplyRunSettings(const std::vector<ReplaySetting>& settings);

// The state of the run under way, without anything that depends on the session before it
// (frame counts, clocks since start-up, rooms spawned in earlier runs): the run clock, the
// cat, the camera, every room, and the random generator's position.
std::uint64_t RunStateHash(const MainScene& main);

}  // namespace game::scene
