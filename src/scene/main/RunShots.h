#pragma once
// The headless run drawn with the game's art: plays like RunHeadless (same seed, same
// scripted player, same summary) and every `every` frames draws the scene off screen into
// folder/run_<frame>.png, so the look of rooms, doors and the cat can be checked without a
// display. The folder is created; a picture that cannot be written is logged and counted
// as an error of the summary.

#include <cstdint>
#include <filesystem>

#include "scene/main/HeadlessRun.h"

namespace game::scene {

HeadlessSummary RunHeadlessWithShots(const HeadlessOptions& options,
                                     const std::filesystem::path& folder, std::uint64_t every);

}  // namespace game::scene
