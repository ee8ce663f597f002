#pragma once
// The seam where the player's steering enters a run: the running state turns touches, the
// mouse and the arrow keys into one of these each frame and hands it to the cats. A filter
// set on the running state sees every such decision first and may replace it: the replay
// recorder keeps them, the replay player puts the recorded ones in their place, so a
// recorded run and its playback steer through exactly the same path.

#include <cstdint>

namespace game {

enum class Steering : std::uint8_t {
    None = 0,  // nothing held: the cats keep their direction
    Left = 1,
    Right = 2,
};

class ISteeringFilter {
public:
    virtual ~ISteeringFilter() = default;
    // Called once in every frame of the running state in which steering is read (not while
    // a fatal hit's switch to game over is pending); returns what the cats are told.
    virtual Steering Filter(Steering fromInput) = 0;
};

}  // namespace game
