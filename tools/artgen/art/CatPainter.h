#pragma once
// The cat, seen from above with its nose up the screen: per skin the body's run, idle and
// hit frames, the head (run and hit), the face layer and a store icon; shared eyes of every
// style, knocked-out eyes, dizzy stars and the shadow. Group "Cat".
// Body, shadow and idle frames share one 64 x 96 frame whose pivot is the body's centre;
// the head's 40 x 40 frame has its pivot at the neck, and body frames carry a "neck" anchor
// (plus "pawLeft"/"pawRight" for footprints and "tail" for the trail).

#include "paint/SpriteSink.h"

namespace artgen {

class CatPainter {
public:
    static void Paint(SpriteSink& sink);
    // The head of skin `skin` (0 ginger, 1 grey, 2 black, 3 white, 4 calico, 5 siamese;
    // others clamp) with face and green eyes, centred on `centre`; scale 1 is the 40 px head.
    static void PaintPortrait(Canvas& canvas, Vec2 centre, float scale, int skin);
};

}  // namespace artgen
