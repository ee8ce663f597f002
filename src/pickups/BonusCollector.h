#pragma once
// The cat's pickup trigger, on a child object of the cat with its own trigger circle. A
// touched collider whose tag contains "Consumable" is collected while the cat's animator is
// in "catRun": its consumable (on its object, or the bonus box above it) reacts to the touch
// and starts its effect, with the collector's parent (the cat) as the context. A pickup
// already consumed is not collected again, so two of its colliders touched in one step
// count once.

#include "cat/IUnitAnimator.h"
#include "core/InterfaceRef.h"
#include "platform/object/Component.h"

namespace game {

class BonusCollector : public platform::Component {
public:
    InterfaceRef<IUnitAnimator> catAnimator;

protected:
    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace game
