#pragma once
// The builder a TweenEngine creation call returns: chainable settings for the new tween.
//
//   engine.TweenFloat(&camera, 0.0f, 8.0f, 1.0f, [&](float y) { camera.y = y; })
//       .SetEase(Ease::InOut)
//       .SetName("camera-pan");
//
// It is a small value holding the engine and the tween's id. Every setting on a tween that
// has ended (or on the invalid builder a failed creation returns) does nothing. Settings are
// meant for right after creation; changing them later is allowed but SetDelay has no effect
// once the delay is over, and the clocks are not rewound.

#include <functional>
#include <string_view>

#include "platform/math/FloatCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenId.h"

namespace platform {

class TweenEngine;
struct TweenSlot;

class Tween {
public:
    Tween() = default;

    // Waits this many seconds of the tween's own clock (scaled or real) before starting.
    // Negative or NaN counts as 0.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // A custom ease: the curve is evaluated over progress [0, 1] and its value used as the
    // blend between "from" and "to" (so it may overshoot). An empty curve is refused with a
    // warning and the previous ease stays.
    Tween& SetEase(FloatCurve curve);
    // Repeats the tween `count` cycles in all (negative: forever; 0 counts as 1). With
    // PingPong one cycle is a full round trip, so it lasts twice the duration. Ignored for
    // LoopType::None, which is always one pass.
    Tween& SetLoop(LoopType type, int count = -1);
    // Real time runs on the unscaled delta (pause menus, game over); the default is scaled.
    Tween& SetRealTime(bool realTime = true);
    // Called once when the tween completes, after its final value was set.
    Tween& OnComplete(std::function<void()> callback);
    // Called once when the tween is cancelled or halted instead of completing.
    Tween& OnStop(std::function<void()> callback);
    // Shown by ListActive; "tween" when unset.
    Tween& SetName(std::string_view name);

    TweenId Id() const { return id_; }
    operator TweenId() const { return id_; }
    // False for the builder of a refused creation.
    bool IsValid() const { return id_.IsValid(); }

private:
    friend class TweenEngine;
    Tween(TweenEngine* engine, TweenId id) : engine_(engine), id_(id) {}
    TweenSlot* Slot() const;

    TweenEngine* engine_ = nullptr;
    TweenId id_{};
};

}  // namespace platform
