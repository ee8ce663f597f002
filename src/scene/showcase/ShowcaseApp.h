#pragma once
// The ways the game executable shows the presentation test scene: in its window, or off
// screen for a screenshot. Each call sets up and tears down everything it uses.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/render/Image.h"
#include "scene/GameWindow.h"

namespace platform {
class AudioSystem;
class ScriptedInput;
}  // namespace platform

namespace game::showcase {

// Opens the window and runs until it is closed (or the frames are done). The process's
// exit code: 0, or 1 when the window or its renderer could not start (logged).
int RunInWindow(const WindowOptions& options);

// Called before every frame with the frame's number (from 0), to play the player's part.
using InputScript = std::function<void(platform::ScriptedInput& input, std::uint64_t frame)>;

// Runs the scene for `frames` frames of a fixed 1/60 s step on the off-screen software
// renderer (no display needed) and returns the last picture; nothing when the renderer
// could not start (logged). The same frames and script always give the same picture.
// Sound goes to `audio` (attached to the run's frames), or to a null device of its own.
std::optional<platform::Image> RenderOffscreen(std::uint64_t frames, const InputScript& script = {},
                                               platform::AudioSystem* audio = nullptr);

// RenderOffscreen, written to a PNG file; with `filters` the screen filters are switched on
// (F2) on the first frame. Exit code as RunInWindow.
int WriteScreenshot(const std::filesystem::path& file, std::uint64_t frames,
                    platform::AudioSystem* audio = nullptr, bool filters = false);

}  // namespace game::showcase
