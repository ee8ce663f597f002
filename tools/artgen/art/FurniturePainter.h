#pragma once
// Furniture seen from above, sized in room columns of 108 px. Group "Furniture".
// Every piece comes four times:
// - <piece>: painted in light neutral tones where it takes colour, for recolouring at run
//   time (the room's palette colours multiply it);
// - <piece>_mask: where each colour goes: red = the first colour ("_NewColor"), green = the
//   second ("_NewColor2"), black = keeps its own colour; same size and alpha as the piece.
//   A shader does colour = base x mix(1, c1, mask.r) x mix(1, c2, mask.g);
// - <piece>_warm, <piece>_cool, <piece>_fresh: three fixed colour schemes, ready to use.

#include "paint/SpriteSink.h"

namespace artgen {

class FurniturePainter {
public:
    static void Paint(SpriteSink& sink);
};

}  // namespace artgen
