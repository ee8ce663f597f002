#pragma once
// What TweenEngine::ListActive reports about one live tween (debug overlay, logs, tests).

#include <string>

#include "platform/tween/TweenId.h"

namespace platform {

enum class TweenKind { Float, Int, Vec2, Vec3, Color, Shake };

enum class TweenStatus {
    Delayed,    // waiting out its delay
    Running,    // advancing
    Paused,     // paused by id or by target
    Finishing,  // Finish was asked; it jumps to its end at the next update
};

struct TweenInfo {
    TweenId id;
    const void* target = nullptr;
    TweenKind kind = TweenKind::Float;
    TweenStatus status = TweenStatus::Running;
    // e.g. "camera-pan float 0.35/1.00s"; loops add " cycle 2/3", delayed ones " delay 0.10/0.50s"
    std::string text;
};

const char* ToString(TweenKind kind);
const char* ToString(TweenStatus status);

}  // namespace platform
