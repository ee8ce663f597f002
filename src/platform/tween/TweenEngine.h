#pragma once
// Drives tweens: values changed over time through a setter, grouped by a target.
//
// A tween knows nothing of scene objects. It computes a value each update and hands it to
// the setter given at creation; the target is any object identity the caller picks (the
// camera's transform, a UI rectangle...) and only serves to find the tween again with the
// by-target calls. The engine never dereferences a target; nullptr is a target like any
// other. The setter must stay safe to call for as long as the tween lives: cancel a
// target's tweens before destroying what their setters write to.
//
// Lifetime: a tween ends exactly once, either completing (its OnComplete runs) or being
// cancelled/halted (its OnStop runs, unless Cancel was asked to call completion instead).
// Its callables (and what they captured) are destroyed once it has ended and the outermost
// callback running has returned. Destroying the engine drops the remaining tweens without
// calling anything.
//
// Update(scaledDelta, unscaledDelta), once per frame:
// - A tween's clock is the scaled delta, or the unscaled one for real-time tweens; negative
//   or NaN deltas count as 0.
// - A new tween first waits out its delay on its own clock, the first update after its
//   creation included. On the update where the delay is over (with no delay: its first
//   update) it starts: it sets its START value, even if its clock did not advance, and the
//   rest of that update's delta is dropped. From the next update on it advances.
//   So a scaled tween created while the time scale is 0 sets its start value on the next
//   update and then stands still; real-time tweens run whatever the time scale.
// - When its last cycle runs out it sets its END value and completes in the same update.
//   The end value is "to" (for PingPong, which ends its run on the way back: "from"); with a
//   custom ease it is where the curve ends. A shake always ends exactly on its base.
// - Duration 0 (negative/NaN too): on its first update (after any delay) it sets the end
//   value and completes, loops or not.
// - Finish(id) makes the tween jump to the end value of its run (an endless loop: of the
//   current cycle) at the NEXT update, delayed or paused alike, and complete there, once.
// - Paused tweens keep their clocks; they neither advance nor call their setter.
// - Tweens advance in creation order, so of two tweens driving one value the newer wins.
//
// Callbacks (setters, completions, stops) may create, cancel, halt, pause, resume or finish
// any tweens, their own included, also during Update:
// - tweens created during Update start advancing at the next Update;
// - Cancel, Halt, Pause and Resume take effect at once: a tween cancelled or paused during an
//   update gets no further setter call in it; one resumed before its turn advances in it;
// - a tween that cancels itself from its setter does not complete;
// - Finish asked during an update takes effect at the next one, like any Finish;
// - Update itself must not be called from a callback: it is refused with an error logged.
// Destroying the engine from a callback is not allowed.
//
// No heap allocation per Update in steady state: slots and their std::functions are kept
// and reused (creation and ListActive may allocate). Main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenInfo.h"
#include "platform/tween/TweenSlot.h"

namespace platform {

class TweenEngine {
public:
    TweenEngine() = default;
    ~TweenEngine() = default;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The engine the game's frame driver updates; lives until the process exits.
    static TweenEngine& Main();

    // Creation: a tween from `from` to `to` over `duration` seconds (one pass). A missing
    // setter is refused: an error is logged and an invalid builder returned. Ints are the
    // nearest integer (halves away from zero) of the blended value, every update.
    Tween TweenFloat(const void* target, float from, float to, float duration,
                     std::function<void(float)> setter);
    Tween TweenInt(const void* target, int from, int to, float duration,
                   std::function<void(int)> setter);
    Tween TweenVec2(const void* target, Vec2 from, Vec2 to, float duration,
                    std::function<void(Vec2)> setter);
    Tween TweenVec3(const void* target, Vec3 from, Vec3 to, float duration,
                    std::function<void(Vec3)> setter);
    Tween TweenColor(const void* target, Color from, Color to, float duration,
                     std::function<void(Color)> setter);
    // Wobbles x and y around `base` (z stays), up to `strength` away at the start and
    // fading to nothing over the duration (the ease shapes the fade). The wobble is
    // pseudo-random but deterministic: the same sequence of creations on an engine gives
    // the same shakes. Starts and ends exactly on `base`.
    Tween Shake(const void* target, Vec3 base, float strength, float duration,
                std::function<void(Vec3)> setter);

    // By handle; all return false and do nothing for a stale handle.
    bool Finish(TweenId id);  // see Update above
    bool Cancel(TweenId id);  // ends it now where it is; OnStop runs
    bool Pause(TweenId id);
    bool Resume(TweenId id);
    // True while the tween lives: delayed, running, paused or finishing.
    bool IsActive(TweenId id) const;

    // By target. These act on the tweens that exist when called; tweens created by their
    // callbacks are left alone.
    // Ends every tween of the target now, where it is: OnStop runs, or with callComplete
    // OnComplete runs instead (the value is not moved to the end: use Finish for that).
    void Cancel(const void* target, bool callComplete = false);
    // Stops every tween of the target where it is; OnStop runs. The same as Cancel(target)
    // without completion, named for the intent of freezing a value in place.
    void Halt(const void* target);
    // Pause and Resume flag every tween of the target, delayed ones included.
    void Pause(const void* target);
    void Resume(const void* target);
    // Resumes every paused tween, whatever its target.
    void ResumeAll();
    // True if any tween of the target lives (delayed and paused ones included).
    bool IsTweening(const void* target) const;

    // Replaces `out` with one entry per live tween, in creation order. Allocates (debug aid).
    void ListActive(std::vector<TweenInfo>& out) const;
    std::size_t ActiveCount() const { return activeCount_; }

    // Advances every tween (see the top of this file); called once per frame.
    void Update(float scaledDelta, float unscaledDelta);

private:
    friend class Tween;

    struct OrderEntry {
        std::uint32_t index;
        std::uint32_t generation;
    };
    enum class EndKind { Complete, Stop };

    // Defers slot reuse while callbacks run (a running std::function must not be destroyed
    // or overwritten); the outermost guard releases the ended slots.
    class CallbackScope {
    public:
        explicit CallbackScope(TweenEngine& engine) : engine_(engine) { ++engine_.depth_; }
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        TweenEngine& engine_;
    };

    TweenSlot* Find(TweenId id);
    const TweenSlot* Find(TweenId id) const;
    TweenSlot* Live(OrderEntry entry);
    // Takes a slot for a new tween and registers it; null setter checks are the caller's.
    std::pair<TweenId, TweenSlot*> Create(TweenKind kind, const void* target, float duration);
    void Advance(OrderEntry entry, float scaledDelta, float unscaledDelta);
    // Marks the tween ended, runs OnComplete or OnStop, queues the slot for release.
    void End(std::uint32_t index, EndKind kind);
    void CancelTarget(const void* target, EndKind kind);
    void ReleasePending();

    // A deque so slots never move: a callback may create tweens while another slot's
    // std::function is running.
    std::deque<TweenSlot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pendingRelease_;
    std::vector<OrderEntry> order_;  // live tweens in creation order (stale entries skipped)
    std::size_t activeCount_ = 0;
    std::uint64_t updateSerial_ = 0;
    std::uint32_t shakeSerial_ = 0;
    int depth_ = 0;
};

}  // namespace platform
