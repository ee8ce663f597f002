#pragma once
// Which transformed sprites change colour from frame to frame (a fade, a room's fog
// brightening). A copy with the colour baked in would be made anew for each of their
// frames, a scaled copy every time; they are drawn instead from one uncoloured copy, the
// colour applied while it is copied. A sprite counts as changing from the frame its tint
// changes until it has held one tint for kSettleFrames frames.
//
// A fixed set of slots, the least recently seen replaced first: watching never allocates.
// Main thread only.

#include <array>
#include <cstdint>

#include "platform/render/TransformCache.h"

namespace platform {

class TintWatch {
public:
    static constexpr int kSlots = 32;
    static constexpr std::uint64_t kSettleFrames = 2;

    void BeginFrame() { ++frame_; }
    // Notes the tint a sprite of this geometry (the key's tint is ignored) asks for this
    // frame; true when its tint is changing.
    bool Changing(const TransformKey& geometry, std::uint32_t tint);

private:
    struct Slot {
        TransformKey geometry;  // its tint held at white
        std::uint32_t tint = 0;
        std::uint64_t seen = 0;     // the frame last noted; 0: a free slot
        std::uint64_t changed = 0;  // the frame its tint last changed; 0: never
    };

    std::array<Slot, kSlots> slots_{};
    std::uint64_t frame_ = 1;
};

}  // namespace platform
