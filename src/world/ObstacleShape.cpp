#include "world/ObstacleShape.h"

#include <algorithm>

namespace game {

const std::vector<GridVec>& ObstacleShape::Area() const {
    if (area_.empty()) {
        // The room's grids are at most five columns by a few dozen rows: a size past them
        // fits nowhere, so its margin need not be listed beyond them either.
        const int w = std::clamp(size.x, 0, 64);
        const int h = std::clamp(size.y, 0, 64);
        area_.reserve(static_cast<std::size_t>((w + 2) * (h + 2)));
        for (int dx = -1; dx <= w; ++dx)
            for (int dy = -1; dy <= h; ++dy)
                area_.push_back({dx, dy});
    }
    return area_;
}

}  // namespace game
