#include "platform/render/TintWatch.h"

namespace platform {

bool TintWatch::Changing(const TransformKey& geometry, std::uint32_t tint) {
    TransformKey key = geometry;
    key.tint = 0xFFFFFFFFu;
    Slot* oldest = &slots_[0];
    for (Slot& s : slots_) {
        if (s.seen != 0 && !(s.geometry < key) && !(key < s.geometry)) {
            // A tint seen long ago is no change: the sprite was away, or its copy in use.
            if (s.tint != tint && frame_ - s.seen <= kSettleFrames)
                s.changed = frame_;
            s.tint = tint;
            s.seen = frame_;
            return s.changed != 0 && frame_ - s.changed < kSettleFrames;
        }
        if (s.seen < oldest->seen)
            oldest = &s;
    }
    *oldest = {key, tint, frame_, 0};
    return false;
}

}  // namespace platform
