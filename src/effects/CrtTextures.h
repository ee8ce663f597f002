#pragma once
// The pictures PostEffect repeats over the screen, drawn in code (no art files): a
// phosphor pattern of red, green and blue stripes in 3-pixel triads with a dark line under
// every fourth row, and a soft moire of crossing ripples. Both tile seamlessly.

#include "platform/render/Image.h"

namespace game {

class CrtTextures {
public:
    static constexpr int kPhosphorSize = 48;  // a multiple of the 3-pixel triad and 4-pixel row
    static constexpr int kMoireSize = 96;

    static platform::Image Phosphor();
    static platform::Image Moire();
};

}  // namespace game
