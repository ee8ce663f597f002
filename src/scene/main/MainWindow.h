#pragma once
// The game in its window: the main scene built from the content, drawn through the main
// camera with the run screens' UI over it, the art atlas behind every sprite name, SDL
// input (touches, the mouse and the arrow keys steer; Escape pauses). The player's storage
// must already be open. Sets up and tears down everything it uses.

#include "scene/GameWindow.h"

namespace game::scene {

// Runs until the window is closed (or the frames are done). The process's exit code: 0, or
// 1 when the window, its renderer or the content could not start (each reason logged).
int RunMainInWindow(const WindowOptions& options);

}  // namespace game::scene
