/*
 * Runs tweens held in reusable slots: a creation call fills a slot and returns its id, Update
 * advances the tweens in creation order, and End retires them. An id pairs a slot index with a
 * generation that End changes, so old ids stop matching the moment a tween ends. Ended slots wait
 * in pendingRelease_ until the outermost CallbackScope closes, because their callbacks may still
 * be running; only then are the callables destroyed, the slots freed and order_ pruned. depth_
 * counts the open scopes.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {

float CleanDelta(float delta) {
    // NaN fails the comparison, so it becomes 0 like negative and infinite deltas.
    return delta > 0.0f && std::isfinite(delta) ? delta : 0.0f;
}

// Grows capacity geometrically so per-slot bookkeeping never reallocates in Update.
template <typename T>
void KeepCapacity(std::vector<T>& v, std::size_t n) {
    // Asking for at least double keeps allocations rare: at capacity 8, a need for 9 reserves 16.
    if (v.capacity() < n)
        v.reserve(std::max(n, v.capacity() * 2));
}

template <typename F>
bool RefuseMissing(const F& setter) {
    // Tested before Create, so a refused tween takes no slot.
    if (setter)
        return false;
    Log::Error("TweenEngine: tween without a setter refused");
    return true;
}

}  // namespace

TweenEngine::CallbackScope::~CallbackScope() {
    // Inner scopes, such as that of an End inside Update, leave the release to the outermost one.
    if (--engine_.depth_ == 0)
        engine_.ReleasePending();
}

TweenEngine& TweenEngine::Main() {
    static TweenEngine engine;
    return engine;
}

TweenSlot* TweenEngine::Find(TweenId id) {
    if (id.index >= slots_.size())
        return nullptr;
    // Example: the tween in slot 3 ends at generation 5 and the slot moves on to 6, so the id {3,
    // 5} finds nothing even after the slot is reused.
    TweenSlot& s = slots_[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const TweenSlot* TweenEngine::Find(TweenId id) const {
    // The cast is only there to share the lookup, which modifies nothing.
    return const_cast<TweenEngine*>(this)->Find(id);
}

TweenSlot* TweenEngine::Live(OrderEntry entry) {
    return Find({entry.index, entry.generation});
}

std::pair<TweenId, TweenSlot*> TweenEngine::Create(TweenKind kind, const void* target,
                                                   float duration) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Each slot sits in at most one of these at a time.
        KeepCapacity(freeSlots_, slots_.size());
        KeepCapacity(pendingRelease_, slots_.size());
        KeepCapacity(order_, slots_.size());
    }
    TweenSlot& s = slots_[index];
    s.ResetSettings();
    s.alive = true;
    s.kind = kind;
    s.target = target;
    // Written as a negated comparison so that NaN is caught too.
    if (!(duration >= 0.0f)) {
        Log::Warning("TweenEngine: negative or NaN duration taken as 0");
        duration = 0.0f;
    }
    s.duration = duration;
    // Appending keeps creation order even when a low slot index is reused. The generation lets the
    // entry go dead together with its tween.
    order_.push_back({index, s.generation});
    ++activeCount_;
    return {TweenId{index, s.generation}, &s};
}

Tween TweenEngine::TweenFloat(const void* target, float from, float to, float duration,
                              std::function<void(float)> setter) {
    if (RefuseMissing(setter))
        return {};
    auto [id, s] = Create(TweenKind::Float, target, duration);
    s->from[0] = from;
    s->to[0] = to;
    // The setter alternatives are chosen by number: 0 float, 1 int, 2 Vec2, 3 Vec3 (also for
    // Shake), 4 Color. Their order in the slot must stay in step with these calls.
    s->setter.emplace<0>(std::move(setter));
    return {this, id};
}

Tween TweenEngine::TweenInt(const void* target, int from, int to, float duration,
                            std::function<void(int)> setter) {
    if (RefuseMissing(setter))
        return {};
    auto [id, s] = Create(TweenKind::Int, target, duration);
    // Integers have fields of their own; a float holds all whole numbers exactly only up to
    // 16,777,216.
    s->fromInt = from;
    s->toInt = to;
    s->setter.emplace<1>(std::move(setter));
    return {this, id};
}

Tween TweenEngine::TweenVec2(const void* target, Vec2 from, Vec2 to, float duration,
                             std::function<void(Vec2)> setter) {
    if (RefuseMissing(setter))
        return {};
    auto [id, s] = Create(TweenKind::Vec2, target, duration);
    s->from = {from.x, from.y, 0.0f, 0.0f};
    s->to = {to.x, to.y, 0.0f, 0.0f};
    s->setter.emplace<2>(std::move(setter));
    return {this, id};
}

Tween TweenEngine::TweenVec3(const void* target, Vec3 from, Vec3 to, float duration,
                             std::function<void(Vec3)> setter) {
    if (RefuseMissing(setter))
        return {};
    auto [id, s] = Create(TweenKind::Vec3, target, duration);
    s->from = {from.x, from.y, from.z, 0.0f};
    s->to = {to.x, to.y, to.z, 0.0f};
    s->setter.emplace<3>(std::move(setter));
    return {this, id};
}

Tween TweenEngine::TweenColor(const void* target, Color from, Color to, float duration,
                              std::function<void(Color)> setter) {
    if (RefuseMissing(setter))
        return {};
    auto [id, s] = Create(TweenKind::Color, target, duration);
    s->from = {from.r, from.g, from.b, from.a};
    s->to = {to.r, to.g, to.b, to.a};
    s->setter.emplace<4>(std::move(setter));
    return {this, id};
}

Tween TweenEngine::Shake(const void* target, Vec3 base, float strength, float duration,
                         std::function<void(Vec3)> setter) {
    if (RefuseMissing(setter))
        return {};
    auto [id, s] = Create(TweenKind::Shake, target, duration);
    s->from = {base.x, base.y, base.z, 0.0f};
    s->to = s->from;
    // A non-finite strength becomes 0, and the tween still runs for its duration and completes.
    s->shakeStrength = std::isfinite(strength) ? strength : 0.0f;
    // Our own sequence, so shakes repeat exactly for the same creations.
    s->shakeSeed = ++shakeSerial_ * 0x9E3779B9U;
    s->setter.emplace<3>(std::move(setter));
    return {this, id};
}

bool TweenEngine::Finish(TweenId id) {
    TweenSlot* s = Find(id);
    if (!s)
        return false;
    // Only a mark is set here; Advance does the ending, so no callback runs inside this call. With
    // updateSerial_ at 7 the tween ends in update 8, and a repeated request does not postpone it.
    if (!s->finishRequested) {
        s->finishRequested = true;
        // Outside Update this is the coming update; inside one, the update after it.
        s->finishAtUpdate = updateSerial_ + 1;
    }
    return true;
}

bool TweenEngine::Cancel(TweenId id) {
    if (!Find(id))
        return false;
    // Unlike Finish, this runs onStop before returning and leaves the value where it is.
    End(id.index, EndKind::Stop);
    return true;
}

bool TweenEngine::Pause(TweenId id) {
    TweenSlot* s = Find(id);
    if (s)
        s->paused = true;
    return s != nullptr;
}

bool TweenEngine::Resume(TweenId id) {
    TweenSlot* s = Find(id);
    if (s)
        s->paused = false;
    return s != nullptr;
}

bool TweenEngine::IsActive(TweenId id) const {
    return Find(id) != nullptr;
}

void TweenEngine::Cancel(const void* target, bool callComplete) {
    // The flag selects only which callback runs; the final value is not applied in either case.
    CancelTarget(target, callComplete ? EndKind::Complete : EndKind::Stop);
}

void TweenEngine::Halt(const void* target) {
    CancelTarget(target, EndKind::Stop);
}

void TweenEngine::Pause(const void* target) {
    // No callback runs in this loop, so it needs no CallbackScope.
    for (TweenSlot& s : slots_) {
        if (s.alive && s.target == target)
            s.paused = true;
    }
}

void TweenEngine::Resume(const void* target) {
    for (TweenSlot& s : slots_) {
        if (s.alive && s.target == target)
            s.paused = false;
    }
}

void TweenEngine::ResumeAll() {
    for (TweenSlot& s : slots_)
        s.paused = false;
}

bool TweenEngine::IsTweening(const void* target) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [target](const TweenSlot& s) { return s.alive && s.target == target; });
}

void TweenEngine::ListActive(std::vector<TweenInfo>& out) const {
    out.clear();
    // order_ gives the list in creation order; entries of ended tweens stay there until the next
    // prune and are skipped.
    for (const OrderEntry& e : order_) {
        const TweenSlot* s = Find({e.index, e.generation});
        if (!s)
            continue;
        TweenInfo& info = out.emplace_back();
        info.id = {e.index, e.generation};
        info.target = s->target;
        info.kind = s->kind;
        info.status = s->Status();
        s->Describe(info.text);
    }
}

void TweenEngine::Update(float scaledDelta, float unscaledDelta) {
    if (depth_ > 0) {
        // A nested update would advance tweens twice and revisit the one that called it.
        Log::Error("TweenEngine: Update called from a tween callback, ignored");
        return;
    }
    scaledDelta = CleanDelta(scaledDelta);
    unscaledDelta = CleanDelta(unscaledDelta);
    // Raised before any tween advances, so a Finish called from a callback in this update falls
    // due in the next one.
    ++updateSerial_;
    // While this scope is open order_ is not pruned, so the indexes of the loop below keep their
    // meaning.
    CallbackScope scope(*this);
    // Tweens created by callbacks land past `count` and wait for the next update.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i)
        Advance(order_[i], scaledDelta, unscaledDelta);
}

void TweenEngine::Advance(OrderEntry entry, float scaledDelta, float unscaledDelta) {
    // Slots never move, so `s` stays valid across callbacks; Live() tells if it still runs.
    TweenSlot* s = Live(entry);
    if (!s)
        return;
    // Tested before the pause and the delay, so a paused or still waiting tween can be finished
    // too.
    if (s->finishRequested && updateSerial_ >= s->finishAtUpdate) {
        s->ApplyEnd();
        // The setter may have cancelled this very tween; ending it again would run a second
        // callback and count it down twice.
        if (Live(entry))
            End(entry.index, EndKind::Complete);
        return;
    }
    if (s->paused)
        return;
    const float dt = s->realTime ? unscaledDelta : scaledDelta;

    if (!s->started) {
        s->delayClock += dt;
        // With a delay of 0.5 and steps of 0.4 the clock reads 0.4, then 0.8, and the tween starts
        // in the second update. The surplus 0.3 is not carried into the first cycle.
        if (s->delayClock < s->delay)
            return;
        s->started = true;
        if (s->duration <= 0.0f) {
            s->ApplyEnd();
            if (Live(entry))
                End(entry.index, EndKind::Complete);
        } else {
            s->ApplyStart();
        }
        return;
    }

    s->cycleClock += dt;
    const float length = s->CycleLength();
    if (s->cycleClock >= length) {
        // Carry the remainder into the next cycle so loops do not drift; a long frame may
        // span several cycles.
        float whole = std::floor(s->cycleClock / length);
        // With a length of 2 and a clock of 5, whole is 2 and rest is 1: two cycles are counted
        // and the third stands at its middle.
        float rest = s->cycleClock - whole * length;
        // Float rounding can push the remainder just outside [0, length); either branch moves it
        // back and corrects the count by one.
        if (rest < 0.0f) {
            whole -= 1.0f;
            rest += length;
        } else if (rest >= length) {
            whole += 1.0f;
            rest -= length;
        }
        // The cap keeps the conversion to an integer in range when a tiny length makes the
        // quotient huge.
        s->cyclesDone += static_cast<std::int64_t>(std::min(whole, 1.0e9f));
        s->cycleClock = rest;
        if (!s->Forever() && s->cyclesDone >= s->CycleCount()) {
            s->ApplyEnd();
            if (Live(entry))
                End(entry.index, EndKind::Complete);
            return;
        }
    }
    s->ApplyCurrent();
}

void TweenEngine::End(std::uint32_t index, EndKind kind) {
    TweenSlot& s = slots_[index];
    // Retired before its callback runs, so inside the callback the tween is no longer active and
    // cancelling it again does nothing.
    s.alive = false;
    // The wrap goes to 1, so this step never yields generation 0.
    s.generation = s.generation == UINT32_MAX ? 1U : s.generation + 1U;
    --activeCount_;
    // Queued before the scope opens, so that closing the scope already releases this slot if it is
    // the outermost.
    pendingRelease_.push_back(index);
    // The callback stays alive while it runs: the slot is released after the outermost scope.
    CallbackScope scope(*this);
    const std::function<void()>& callback = kind == EndKind::Complete ? s.onComplete : s.onStop;
    if (callback)
        callback();
}

void TweenEngine::CancelTarget(const void* target, EndKind kind) {
    CallbackScope scope(*this);
    // Tweens that the callbacks create for the same target lie past this count and survive the
    // call.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, since a callback may create tweens and make order_ grow.
        const OrderEntry entry = order_[i];
        const TweenSlot* s = Live(entry);
        if (s && s->target == target)
            End(entry.index, kind);
    }
}

void TweenEngine::ReleasePending() {
    if (pendingRelease_.empty())
        return;
    // Destroying a callable runs its captures' destructors, which may call back in: keep
    // the scope open so those calls only queue more work for this loop.
    ++depth_;
    // The size is read on each pass: a destructor may end further tweens, which are appended and
    // released here as well.
    for (std::size_t i = 0; i < pendingRelease_.size(); ++i) {
        const std::uint32_t index = pendingRelease_[i];
        slots_[index].ReleaseCallables();
        // Freed only after its callables are gone, so a creation made from a destructor cannot be
        // given the slot while it is being cleared.
        freeSlots_.push_back(index);
    }
    pendingRelease_.clear();
    // Erasing keeps the remaining entries in creation order.
    std::erase_if(order_, [this](OrderEntry e) { return Live(e) == nullptr; });
    // Lowered by hand, because closing a CallbackScope at this point would call this function
    // again.
    --depth_;
}

}  // namespace platform
