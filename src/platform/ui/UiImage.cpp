/*
 * Holds the fill share to 0..1, with NaN and infinities becoming 0.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace platform {

void UiImage::SetFillAmount(float amount) {
    fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

}  // namespace platform
