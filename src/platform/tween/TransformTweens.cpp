/*
 * Builds position, scale and shake tweens by handing the main engine a start value, an end value
 * and a setter. Overloads without a start read it from the transform at the call, not when a later
 * delay ends. The transform's address serves as the tween's target key, while writes go through
 * the handle made by Through.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/object/GameObject.h"
#include "platform/tween/TweenEngine.h"

namespace platform {
namespace {

// A setter that writes through a weak handle to the transform's object.
template <class Apply>
auto Through(Transform& t, Apply apply) {
    // Capturing t itself would leave a dangling reference once the object is destroyed.
    return [object = Handle<GameObject>(&t.gameObject()), apply](Vec3 v) {
        if (GameObject* o = object.Get())
            apply(o->transform(), v);
    };
}

}  // namespace

Tween TransformTweens::Move(Transform& t, Vec3 to, float duration) {
    return TweenEngine::Main().TweenVec3(
        &t, t.Position(), to, duration, Through(t, [](Transform& x, Vec3 v) { x.SetPosition(v); }));
}

Tween TransformTweens::MoveLocal(Transform& t, Vec3 to, float duration) {
    return MoveLocal(t, t.LocalPosition(), to, duration);
}

Tween TransformTweens::MoveLocal(Transform& t, Vec3 from, Vec3 to, float duration) {
    return TweenEngine::Main().TweenVec3(
        &t, from, to, duration, Through(t, [](Transform& x, Vec3 v) { x.SetLocalPosition(v); }));
}

Tween TransformTweens::ScaleLocal(Transform& t, Vec3 to, float duration) {
    return ScaleLocal(t, t.LocalScale(), to, duration);
}

Tween TransformTweens::ScaleLocal(Transform& t, Vec3 from, Vec3 to, float duration) {
    return TweenEngine::Main().TweenVec3(
        &t, from, to, duration, Through(t, [](Transform& x, Vec3 v) { x.SetLocalScale(v); }));
}

Tween TransformTweens::ShakeLocal(Transform& t, float strength, float duration) {
    // The base is read at the call, so a shake started during another one settles on the displaced
    // position.
    return TweenEngine::Main().Shake(
        &t, t.LocalPosition(), strength, duration,
        Through(t, [](Transform& x, Vec3 v) { x.SetLocalPosition(v); }));
}

}  // namespace platform
