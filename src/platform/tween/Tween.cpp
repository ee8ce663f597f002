/*
 * Writes each chained setting into the tween's engine slot, looked up again by id on every call. A
 * default-built Tween has no engine, and the id of an ended tween no longer matches its slot; in
 * both cases the write is skipped and the chain goes on.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tween/TweenEngine.h"

namespace platform {

TweenSlot* Tween::Slot() const {
    return engine_ ? engine_->Find(id_) : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenSlot* s = Slot())
        s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenSlot* s = Slot()) {
        s->ease = ease;
        s->customEase = false;
    }
    return *this;
}

Tween& Tween::SetEase(FloatCurve curve) {
    TweenSlot* s = Slot();
    if (!s)
        return *this;
    if (curve.Empty()) {
        Log::Warning("Tween: empty ease curve ignored");
        return *this;
    }
    s->curve = std::move(curve);
    s->customEase = true;
    return *this;
}

Tween& Tween::SetLoop(LoopType type, int count) {
    if (TweenSlot* s = Slot()) {
        s->loop = type;
        // A negative count is stored as it is and means forever.
        s->cycles = count == 0 ? 1 : count;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (TweenSlot* s = Slot())
        s->realTime = realTime;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // A second call replaces the earlier callback; they do not add up.
    if (TweenSlot* s = Slot())
        s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnStop(std::function<void()> callback) {
    if (TweenSlot* s = Slot())
        s->onStop = std::move(callback);
    return *this;
}

Tween& Tween::SetName(std::string_view name) {
    if (TweenSlot* s = Slot())
        s->name.assign(name);
    return *this;
}

}  // namespace platform
