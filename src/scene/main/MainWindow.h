#pragma once
// The game in its window: the main scene built from the content, drawn through the main
// camera with the run screens' UI over it, the art atlas behind every sprite name, SDL
// input (touches, the mouse and the arrow keys steer; Escape pauses). The player's storage
// must already be open. Sets up and tears down everything it uses.

#include <cstdint>

namespace platform {
class AudioSystem;
}

namespace game::scene {

struct MainWindowOptions {
    bool software = false;  // the software renderer even where hardware is there
    bool fullscreen = false;
    std::uint64_t frames = 0;                // close after this many frames; 0 runs until quit
    platform::AudioSystem* audio = nullptr;  // attached to the frames when given
};

// Runs until the window is closed (or the frames are done). The process's exit code: 0, or
// 1 when the window, its renderer or the content could not start (each reason logged).
int RunMainInWindow(const MainWindowOptions& options);

}  // namespace game::scene
