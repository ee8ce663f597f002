#pragma once
// Keeps its object where a target is and turned as it is, after every frame (and when it is
// enabled). A part that moves with the cat without being one of its children: the cat's
// blink and shake reach everything under the cat, and a trail is not the cat.

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class FollowTransform : public platform::Component {
public:
    platform::Handle<platform::GameObject> target;

    void Follow();

protected:
    void OnEnable() override { Follow(); }
    void OnLateUpdate() override { Follow(); }
};

}  // namespace game
