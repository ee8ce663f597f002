/*
 * Fills the pool by spawning the wanted copies together and then returning them.
 */
#include "scene/main/PoolWarmup.h"

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace game::scene {

void WarmCopies(platform::ObjectPool& pool, std::string_view name, std::size_t count,
                const std::function<void(platform::GameObject&)>& prepare) {
    // Nothing goes back until all are out: a copy returned early could serve the next spawn,
    // leaving fewer built than `count`. Handles let the return loop skip a copy destroyed in the
    // meantime.
    std::vector<platform::Handle<platform::GameObject>> copies;
    copies.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        platform::GameObject* o = pool.Spawn(name, {-1000.0f, -1000.0f, 0.0f});
        if (o == nullptr) {
            platform::Log::Error("can't spawn " + std::string(name));
            break;
        }
        copies.emplace_back(o);
        if (prepare)
            prepare(*o);
    }
    for (const auto& copy : copies) {
        if (platform::GameObject* o = copy.Get())
            pool.Despawn(*o);
    }
}

}  // namespace game::scene
