#pragma once
// What dresses a room, group "Rooms" (sized like the rooms: columns of 108 px):
// - carpet_<kind>_<colour>: rugs of 3 x 4 columns for the kitchen, bedroom and main hall;
// - decor_picture_<n>, decor_clock (hang on the wall face), decor_plant_<n>,
//   decor_lamp_<n> (stand on the floor);
// - fog_gradient (white fading down, tinted by the fog colour) and fog_cloud.

#include "paint/SpriteSink.h"

namespace artgen {

class DecorPainter {
public:
    static void Paint(SpriteSink& sink);
};

}  // namespace artgen
