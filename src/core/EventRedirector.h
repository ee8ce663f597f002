#pragma once
// Sits on a child of a pooled effect; the end of the child's animation gives the whole
// effect back to the pool.

#include "platform/object/Component.h"

namespace game {

class EventRedirector : public platform::Component {
public:
    // Called by an animation event at the end of the clip. Without a parent the object
    // itself is given back (and the setup fault logged).
    void AnimationEnded();
};

}  // namespace game
