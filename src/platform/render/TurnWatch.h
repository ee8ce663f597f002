#pragma once
// Which turned sprites hold their turn from frame to frame. A steady one (a tilted chair)
// is drawn from a kept turned copy, a plain copy each frame; one that turns every frame
// (the cat's lean, a coin's wobble) is drawn turned straight into the window's picture,
// where a kept copy would be made anew each frame. A sprite is steady from the second
// frame in a row it shows one turn; sprites of one geometry shown at different turns in a
// frame are not.
//
// A fixed set of slots, the least recently seen replaced first: watching never allocates.
// Main thread only.

#include <array>
#include <cstdint>

#include "platform/render/TransformCache.h"

namespace platform {

class TurnWatch {
public:
    static constexpr int kSlots = 32;

    void BeginFrame() { ++frame_; }
    // Notes the turn a sprite of this geometry (the key's turn and tint are ignored) shows
    // this frame; true when it showed that turn in the frame before too.
    bool Steady(const TransformKey& geometry, int quarterDegrees);

private:
    struct Slot {
        TransformKey geometry;  // its turn held at 0, its tint at white
        int turn = 0;
        std::uint64_t seen = 0;  // the frame last noted; 0: a free slot
        bool steady = false;
    };

    std::array<Slot, kSlots> slots_{};
    std::uint64_t frame_ = 1;
};

}  // namespace platform
