#pragma once
// One tween's state inside a TweenEngine. An engine detail: game code holds TweenIds and
// Tween builders, never slots.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "platform/math/Color.h"
#include "platform/math/FloatCurve.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenInfo.h"

namespace platform {

struct TweenSlot {
    // Shake uses the Vec3 setter.
    using Setter = std::variant<std::function<void(float)>, std::function<void(int)>,
                                std::function<void(Vec2)>, std::function<void(Vec3)>,
                                std::function<void(Color)>>;

    // Bumped when the tween ends, so handles to it go stale at once.
    std::uint32_t generation = 1;
    bool alive = false;

    TweenKind kind = TweenKind::Float;
    const void* target = nullptr;
    std::array<float, 4> from{};  // components; a shake's base
    std::array<float, 4> to{};
    int fromInt = 0;
    int toInt = 0;
    float shakeStrength = 0.0f;
    std::uint32_t shakeSeed = 0;
    Setter setter;

    float duration = 0.0f;  // one pass
    float delay = 0.0f;
    float delayClock = 0.0f;
    float cycleClock = 0.0f;      // time into the current cycle
    std::int64_t cyclesDone = 0;  // whole cycles run so far
    LoopType loop = LoopType::None;
    int cycles = 1;  // negative: forever
    bool realTime = false;
    bool paused = false;
    bool started = false;
    bool finishRequested = false;
    std::uint64_t finishAtUpdate = 0;
    Ease ease = Ease::Linear;
    bool customEase = false;
    FloatCurve curve;

    std::function<void()> onComplete;
    std::function<void()> onStop;
    std::string name;

    // Puts every setting back to its default for a new tween; keeps the generation.
    void ResetSettings();
    // Drops the callables (and whatever they captured).
    void ReleaseCallables();

    bool Forever() const { return loop != LoopType::None && cycles < 0; }
    int CycleCount() const { return loop == LoopType::None ? 1 : cycles; }
    float CycleLength() const { return loop == LoopType::PingPong ? 2.0f * duration : duration; }
    TweenStatus Status() const;

    // Setter calls: the value at the current cycle clock, the start value, the end of the run.
    void ApplyCurrent() const;
    void ApplyStart() const;
    void ApplyEnd() const;

    // Appends the text form shown by ListActive.
    void Describe(std::string& out) const;

private:
    float Eased(float progress) const;
    void ApplyEased(float eased) const;
};

}  // namespace platform
