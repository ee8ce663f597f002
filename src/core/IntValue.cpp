#include "core/IntValue.h"

namespace game {

void IntValue::SetValue(int v) {
    const std::uint64_t mine = ++writes;
    OnVariableChange.Raise(v, v - value);
    // A listener that wrote the value again has the last word.
    if (!useConstant && writes == mine)
        value = v;
}

}  // namespace game
