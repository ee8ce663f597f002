#pragma once
// How the bot's finger chooses a side each frame, as a person's does: it keeps the side it
// holds while the way it planned lies that way or close by, lets the cat run a little past
// its aim before it turns back (the cat never stands still, so holding a lane is a sway
// about it), and never turns back again within a few frames of a turn. A finger that
// flipped whenever the aim crossed the cat flipped nearly every frame at speed: no player
// steers so, and each turn plays the cat's switch sound.

#include <cstdint>

namespace game::scene {

class BotHand {
public:
    // Frames a side is held at least once taken (a tenth of a second at 60 Hz).
    static constexpr int kMinHoldFrames = 6;

    // The side (+1 right, -1 left) for a cat at x aiming at goal, world units; band is how
    // far past the aim the cat may run before the finger turns back (at least 0).
    std::int8_t Next(float x, float goal, float band);
    // Forgets the side held (a new run, the finger lifted).
    void Reset();
    std::int8_t Side() const { return side; }
    // Turns made since the last Reset.
    int Turns() const { return turns; }

private:
    std::int8_t side = 0;
    int held = 0;
    int turns = 0;
};

}  // namespace game::scene
