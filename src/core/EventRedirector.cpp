/*
 * Turns the end of an animation into a despawn of the parent object, or of the object itself when
 * it has no parent.
 */
#include "core/EventRedirector.h"

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace game {

void EventRedirector::AnimationEnded() {
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    if (pool == nullptr) {
        platform::Log::Error("EventRedirector on '" + gameObject().Name() + "' has no object pool");
        return;
    }
    platform::GameObject* parent = gameObject().Parent();
    if (parent == nullptr) {
        platform::Log::Warning("EventRedirector on '" + gameObject().Name() +
                               "' has no parent; returning the object itself");
        pool->Despawn(gameObject());
        return;
    }
    // The parent goes back as a whole, this child with it; giving back only the child would leave
    // the rest of the effect in the scene.
    pool->Despawn(*parent);
}

}  // namespace game
