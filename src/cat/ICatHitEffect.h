#pragma once
// The fatal hit of the cat: the event raised once per fatal hit with the scene object that
// caused it, which the cat, the running state and the bonus effects listen to. The hit
// effect (knock-back, explosion, its trigger) implements this.

#include "platform/events/Event.h"

namespace platform {
class GameObject;
}

namespace game {

class ICatHitEffect {
public:
    virtual ~ICatHitEffect() = default;
    virtual platform::Event<platform::GameObject*>& CatHitEvent() = 0;
    // Start of a run or of a state change: the knock-back is undone.
    virtual void Reset() = 0;
};

}  // namespace game
