#pragma once
// Tweens of UI rectangles and pictures, on the main tween engine: anchored position and size
// of a RectTransform (target: the RectTransform), colour of an UiImage (target: the UiImage).
// The setters hold weak handles, so a tween that outlives its widget only runs out.

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace platform {

class UiTweens {
public:
    static Tween MoveAnchored(RectTransform& rt, Vec2 to, float duration);
    static Tween MoveAnchored(RectTransform& rt, Vec2 from, Vec2 to, float duration);
    // Tweens the rectangle's size (through sizeDelta, keeping the anchors).
    static Tween Size(RectTransform& rt, Vec2 from, Vec2 to, float duration);
    static Tween Colour(UiImage& image, Color from, Color to, float duration);
};

}  // namespace platform
