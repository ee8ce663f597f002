#include "core/IntValue.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// The difference of two ints may not fit an int (a stored balance can hold any value);
// it stops at the limits instead of overflowing.
int Delta(int to, int from) {
    const std::int64_t wide = std::int64_t{to} - from;
    return static_cast<int>(std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

void IntValue::SetValue(int v) {
    const std::uint64_t mine = ++writes;
    // A nested write tells every listener its own value, so this walk stops there.
    OnVariableChange.RaiseUnlessSuperseded(writes, v, Delta(v, value));
    // A listener that wrote the value again has the last word.
    if (!useConstant && writes == mine)
        value = v;
}

}  // namespace game
