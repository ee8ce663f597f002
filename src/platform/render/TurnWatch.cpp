/*
 * Matches each sprite to a slot by its geometry, with turn and tint blanked out, and compares its
 * turn with the one noted there.
 */
#include "platform/render/TurnWatch.h"

namespace platform {

bool TurnWatch::Steady(const TransformKey& geometry, int quarterDegrees) {
    TransformKey key = geometry;
    key.quarterDegrees = 0;
    key.tint = 0xFFFFFFFFu;
    Slot* oldest = &slots_[0];
    for (Slot& s : slots_) {
        if (s.seen != 0 && !(s.geometry < key) && !(key < s.geometry)) {
            // One differing turn makes the slot unsteady for the rest of the frame, though answers
            // already given stand.
            if (s.seen == frame_)  // another of its kind this frame
                s.steady = s.steady && s.turn == quarterDegrees;
            else
                s.steady = s.seen + 1 == frame_ && s.turn == quarterDegrees;
            s.turn = quarterDegrees;
            s.seen = frame_;
            return s.steady;
        }
        if (s.seen < oldest->seen)
            oldest = &s;
    }
    *oldest = {key, quarterDegrees, frame_, false};
    return false;
}

}  // namespace platform
