#pragma once
// The dogs, seen from above. Group "Dogs", for two breeds (beagle, dalmatian):
// - <breed>_cross_<i>: the crossing dog running to the right (6 frames, 120 x 72; flip the
//   sprite for a run to the left);
// - <breed>_chase_<i>: the woken dog running up the screen (6 frames, 72 x 120);
// - <breed>_sleep_<i> (2 breathing frames) and <breed>_wake_<i> (3 frames: head up,
//   standing, barking), 112 x 112.
// Animations: <breed>_cross, <breed>_chase, <breed>_sleep, <breed>_wake.

#include "paint/SpriteSink.h"

namespace artgen {

class DogPainter {
public:
    static void Paint(SpriteSink& sink);
};

}  // namespace artgen
