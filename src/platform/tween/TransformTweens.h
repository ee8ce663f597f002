#pragma once
// Tweens of a scene object's transform, on the main tween engine. The target of each tween
// is the transform's address, so the by-target calls (Cancel, Halt, Pause...) take
// &object.transform(). The setters hold a weak handle: a tween that outlives its object
// does nothing more than run out.

#include "platform/math/Vec3.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tween.h"

namespace platform {

class TransformTweens {
public:
    // World position, from where the transform is now.
    static Tween Move(Transform& t, Vec3 to, float duration);
    static Tween MoveLocal(Transform& t, Vec3 to, float duration);
    static Tween MoveLocal(Transform& t, Vec3 from, Vec3 to, float duration);
    static Tween ScaleLocal(Transform& t, Vec3 to, float duration);
    static Tween ScaleLocal(Transform& t, Vec3 from, Vec3 to, float duration);
    // Wobbles the local position around where it is now, ending exactly there.
    static Tween ShakeLocal(Transform& t, float strength, float duration);

    static const void* Target(const Transform& t) { return &t; }
};

}  // namespace platform
