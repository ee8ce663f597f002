/*
 * Keeps one shared list of registered overlays and hands out sorted copies, which later
 * registrations do not change.
 */
#include "platform/render/ScreenOverlay.h"

#include <algorithm>

namespace platform {

std::vector<ScreenOverlay*>& ScreenOverlay::Registered() {
    static std::vector<ScreenOverlay*> overlays;
    return overlays;
}

void ScreenOverlay::RegisterOverlay() {
    if (registration_ != 0)
        return;
    // Numbers are not reused, so an overlay that registers again goes last among equal orders.
    registration_ = ++nextRegistration_;
    Registered().push_back(this);
}

void ScreenOverlay::UnregisterOverlay() {
    if (registration_ == 0)
        return;
    std::erase(Registered(), this);
    registration_ = 0;
}

void ScreenOverlay::CollectInOrder(std::vector<ScreenOverlay*>& out) {
    out.assign(Registered().begin(), Registered().end());
    std::sort(out.begin(), out.end(), [](const ScreenOverlay* a, const ScreenOverlay* b) {
        // std::sort is not stable, so the unique number settles ties: orders 5, 0, 5 come out
        // second, first, third.
        return a->overlayOrder_ != b->overlayOrder_ ? a->overlayOrder_ < b->overlayOrder_
                                                    : a->registration_ < b->registration_;
    });
}

}  // namespace platform
