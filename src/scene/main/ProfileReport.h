#pragma once
// The player's profile as one JSON object, for the headless summary (the profile at the
// start and at the end of a session) and the restart tests: coins, level and progress,
// the best time, items owned and switched on, the chosen cosmetics, the day's tasks.

#include <string>

namespace game::scene {

struct MainScene;

std::string ProfileReport(const MainScene& main);

}  // namespace game::scene
