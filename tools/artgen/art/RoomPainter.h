#pragma once
// The rooms of the kitchen, the bedroom and the main hall, sized for a room 540 px
// (5.4 units) wide whose five columns are 108 px each. Group "Rooms":
// - floor_<kind>_<n>: 540 x 216 floor pictures that tile in both directions;
// - wallpaper_<kind>_<n>: the wall's face, 540 x 72, tiling sideways (and _cell: one
//   108 px column of it, for walls built slot by slot around doors);
// - wall_top (cap of a wall), wall_side (side walls, tiling down), wall_joint (the post
//   where wall pieces meet), door_frame_<width> (the frame round an opening of 1 or 2
//   columns), door_patch (floor threshold covering a joint), door_mat_<n>;
// Carpets, decorations and fog are painted by DecorPainter.

#include "paint/SpriteSink.h"

namespace artgen {

class RoomPainter {
public:
    static void Paint(SpriteSink& sink);
};

}  // namespace artgen
