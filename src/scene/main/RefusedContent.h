#pragma once
// What the game does with content it refuses at start: every problem on standard error,
// and a plain window that shows them until it is closed (there is no menu to fall back
// on). Broken content is never played.

#include <string>
#include <vector>

#include "scene/GameWindow.h"

namespace platform {
class AssetLoader;
}  // namespace platform

namespace game::scene {

// Prints the problems, shows the first of them in a window (when one opens) and returns
// the process's exit code (1).
int ShowRefusedContent(const WindowOptions& options, const platform::AssetLoader& assets,
                       const std::vector<std::string>& problems);

}  // namespace game::scene
