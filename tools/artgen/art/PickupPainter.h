#pragma once
// Things the cat picks up or bumps into. Group "Pickups":
// - coin_<i> (spin, 6 frames) and coin (still), 40 x 40;
// - number_<n> for +1..+9 and x2, x3, x5 (the number shown over a collected coin);
// - sausage (health), speed_up, speed_down, loot_boost, 56 x 56;
// - bonus_box_closed / bonus_box_open (gift box), box_<n>_closed / box_<n>_open (plain
//   cardboard filler boxes, three sizes).

#include "paint/SpriteSink.h"

namespace artgen {

class PickupPainter {
public:
    static void Paint(SpriteSink& sink);
};

}  // namespace artgen
