#pragma once
// The colours a room's sprites are recoloured from (see ReColor).

#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace game {

struct ReColorPalette {
    std::string name;
    std::vector<platform::Color> colors;
};

}  // namespace game
