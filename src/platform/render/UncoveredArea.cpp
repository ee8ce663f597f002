/*
 * Cuts the target into horizontal bands at the bottom and top edges of the clipped rectangles,
 * then sweeps each band from left to right and emits the gaps. No rectangle starts or ends inside
 * a band, so each one either spans it or misses it. The returned span views out_, so the next
 * Compute overwrites it.
 */
#include "platform/render/UncoveredArea.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::span<const Rect> UncoveredArea::Compute(std::span<const Rect> covering, ScreenSize target) {
    out_.clear();
    boxes_.clear();
    edges_.clear();
    const int w = target.width, h = target.height;
    if (w <= 0 || h <= 0)
        return out_;
    for (const Rect& r : covering) {
        // std::clamp passes NaN through, and converting NaN to int is undefined.
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
            !std::isfinite(r.height))
            continue;
        // Only whole pixels inside the rectangle count as covered.
        const auto clampTo = [](float v, int limit) {
            return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(limit)));
        };
        // Rounds inward: x 1.2 with width 3 gives 2 to 4, so the partly covered pixels 1 and 4 are
        // still cleared.
        const Box b{clampTo(std::ceil(r.x), w), clampTo(std::ceil(r.y), h),
                    clampTo(std::floor(r.x + r.width), w), clampTo(std::floor(r.y + r.height), h)};
        if (b.x1 > b.x0 && b.y1 > b.y0) {
            boxes_.push_back(b);
            edges_.push_back(b.y0);
            edges_.push_back(b.y1);
        }
    }
    edges_.push_back(0);
    edges_.push_back(h);
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    // Ordered by left edge, a single running maximum is enough to find the gaps.
    std::sort(boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    for (std::size_t k = 0; k + 1 < edges_.size(); ++k) {
        const int y0 = edges_[k], y1 = edges_[k + 1];
        int reached = 0;  // covered from the left edge up to here
        for (const Box& b : boxes_) {
            if (b.y0 > y0 || b.y1 < y1)
                continue;  // does not span the band
            if (b.x0 > reached)
                out_.push_back({static_cast<float>(reached), static_cast<float>(y0),
                                static_cast<float>(b.x0 - reached), static_cast<float>(y1 - y0)});
            // A box may end inside an earlier one: after 0..10, a box 2..5 must leave this at 10.
            reached = std::max(reached, b.x1);
        }
        if (reached < w)
            out_.push_back({static_cast<float>(reached), static_cast<float>(y0),
                            static_cast<float>(w - reached), static_cast<float>(y1 - y0)});
    }
    return out_;
}

}  // namespace platform
