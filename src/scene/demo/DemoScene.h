#pragma once
// A scene of the engine layer that shows the run's moving parts working together while the
// game's window and screens are still being built: rooms from the object pool scroll down
// and return to it below the view, a cat steers between the walls and touches doors and
// coins, the run states switch, a real-time wait leads to the result screen and a tween
// counts the coins. Every step is narrated as a line of text.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class AudioSystem;
class SceneRenderer;
}  // namespace platform

namespace game::demo {

struct DemoSummary {
    double simulatedSeconds = 0;
    std::uint64_t frames = 0;
    int roomsSpawned = 0;
    int roomsRecycled = 0;
    int doorsPassed = 0;
    int coinsPicked = 0;
    int runs = 0;
    std::size_t liveObjects = 0;
    std::size_t errors = 0;
};

// Runs the scene for the given simulated time at a fixed 60 Hz step. Each narration line
// goes to `narrate` with its simulated time. With a scene renderer every frame is also
// drawn through it (the headless runner passes one over the null renderer), and with an
// audio system its sound follows the frames (the null device's clock with simulated time).
DemoSummary RunDemo(double seconds, std::uint64_t seed,
                    const std::function<void(const std::string&)>& narrate,
                    platform::SceneRenderer* renderer = nullptr,
                    platform::AudioSystem* audio = nullptr);

}  // namespace game::demo
