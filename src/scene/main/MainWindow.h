#pragma once
// The game in its window: the main scene built from the content, drawn through the main
// camera with the run screens' UI over it, the art atlas behind every sprite name, SDL
// input (touches, the mouse and the arrow keys steer; Escape pauses). The player's storage
// must already be open. Sets up and tears down everything it uses.

#include <filesystem>

#include "scene/GameWindow.h"

namespace game::scene {

// Runs until the window is closed (or the frames are done). The process's exit code: 0, or
// 1 when the window, its renderer or the content could not start (each reason logged).
// Every run that reaches its result screen is recorded: kept as the last run in the user's
// data folder (see LastRunReplayPath) and, when `recordTo` is given, written there too.
int RunMainInWindow(const WindowOptions& options, const std::filesystem::path& recordTo = {});

// Where the window keeps the replay of the last finished run.
std::filesystem::path LastRunReplayPath();

}  // namespace game::scene
