#pragma once
// Scrolls what the store's preview cat leaves behind (its prints) down past it on real
// time, as the world would in a run, so the prints trail behind the cat and leave the
// preview's view, where the pool takes them back. The cat itself stays.

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace platform {
class GameObject;
}

namespace game {

class PreviewScroll : public platform::Component {
public:
    float speed = 0.45f;  // world units per second
    platform::Handle<platform::GameObject> cat;

protected:
    void OnUpdate() override;
};

}  // namespace game
