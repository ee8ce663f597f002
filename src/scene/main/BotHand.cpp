#include "scene/main/BotHand.h"

#include <algorithm>
#include <cmath>

namespace game::scene {

std::int8_t BotHand::Next(float x, float goal, float band) {
    if (!std::isfinite(x) || !std::isfinite(goal))
        return side != 0 ? side : std::int8_t{1};
    if (side == 0) {
        side = goal >= x ? 1 : -1;
        held = 0;
        return side;
    }
    held = std::min(held + 1, kMinHoldFrames);
    // How far the aim lies ahead of the cat on the side held (negative: behind it).
    const float ahead = (goal - x) * static_cast<float>(side);
    const float slack = std::isfinite(band) ? std::max(0.0f, band) : 0.0f;
    if (ahead < -slack && held >= kMinHoldFrames) {
        side = static_cast<std::int8_t>(-side);
        held = 0;
        ++turns;
    }
    return side;
}

void BotHand::Reset() {
    side = 0;
    held = 0;
    turns = 0;
}

}  // namespace game::scene
