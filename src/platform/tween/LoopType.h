#pragma once
// How a tween repeats (see Tween::SetLoop).

namespace platform {

enum class LoopType {
    None,      // one pass from "from" to "to"
    Loop,      // each cycle is one pass that restarts from "from"
    PingPong,  // each cycle is a round trip: "from" to "to" and back, two passes long
};

}  // namespace platform
