#pragma once
// How the cat looks: its skins and eye styles, and the painting of its head, face, eyes and
// markings, shared by the body frames, the head frames and the portraits. Sizes are for
// scale k = 1 (the 40 px head); `c` is the head's centre in the picture.

#include <array>

#include "art/Brush.h"

namespace artgen {

class CatLooks {
public:
    enum class Pattern { Tabby, Solid, Tuxedo, Calico, Points };

    struct Skin {
        const char* name;
        Rgba coat;
        Rgba marking;  // stripes, patches or points
        Rgba light;    // muzzle, chest, paws
        Rgba nose;
        Pattern pattern;
        Rgba patch;  // second patch colour of calico coats
    };

    struct EyeStyle {
        const char* name;
        Rgba iris;
        bool heart;
    };

    // ginger, grey, black, white, calico, siamese.
    static const std::array<Skin, 6>& Skins();
    // green, blue, amber, violet, hearts.
    static const std::array<EyeStyle, 5>& EyeStyles();

    // Stripes or patches clipped to `area`, in a frame centred on `c` of size `s`.
    static void Markings(Brush& b, const Skin& skin, const Shape& area, Vec2 c, float s, int salt);
    static Shape HeadShape(Vec2 c, float k);
    // The head seen from above, nose up; `earsBack` 0..1 flattens the ears.
    static void Head(Brush& b, const Skin& skin, Vec2 c, float k, float earsBack);
    // Muzzle, nose and whiskers over the head.
    static void Face(Brush& b, const Skin& skin, Vec2 c, float k);
    static void Eyes(Brush& b, const EyeStyle& e, Vec2 c, float k);
    static void KnockedEyes(Brush& b, Vec2 c, float k);
    // Half-open (open > 0.5) or closed eyes of the sitting cat.
    static void ClosedEyes(Brush& b, Vec2 c, float k, float open);
    // The face seen from the front, for icons and portraits (scale 1: head 23 px wide).
    static void Front(Canvas& canvas, const Skin& skin, const EyeStyle& eyes, Vec2 c, float k);
};

}  // namespace artgen
