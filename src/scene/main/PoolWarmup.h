#pragma once
// Builds the copies a run needs up front: each template's copies are spawned far away and
// given back at once, so no frame of a run stops to build an object or set one up for the
// first time.

#include <cstddef>
#include <functional>
#include <string_view>

namespace platform {
class GameObject;
class ObjectPool;
}  // namespace platform

namespace game::scene {

// `count` copies of the template `name` made and returned to the pool; once the pool fails
// to make one, "can't spawn " + name is logged and the rest of that template skipped.
// `prepare`, when given, sets up each copy before it goes back (what its first use would).
void WarmCopies(platform::ObjectPool& pool, std::string_view name, std::size_t count,
                const std::function<void(platform::GameObject&)>& prepare = {});

}  // namespace game::scene
