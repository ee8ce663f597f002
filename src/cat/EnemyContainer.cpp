/*
 * Prepares the row for one crossing: mirrors it, puts every dog to sleep, wakes a run of
 * neighbouring slots and reports where that run begins and ends.
 */
#include "cat/EnemyContainer.h"

#include <algorithm>

#include "cat/EnemyProximitySensor.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/tween/TransformTweens.h"

namespace game {

std::pair<float, float> EnemyContainer::EnemiesInit(bool flip, int num) {
    if (num <= 0)
        return {0.0f, 0.0f};
    const int slots = static_cast<int>(enemies.size());
    // Together with the start slot, which never exceeds slots - num, this keeps e + num - 1 a
    // valid index.
    num = std::min(num, slots);
    if (num <= 0)
        return {0.0f, 0.0f};
    platform::Vec3 scale = transform().LocalScale();
    scale.x = flip ? 1.0f : -1.0f;
    transform().SetLocalScale(scale);
    const int e = platform::Random::Global().Range(0, slots - num);
    for (const auto& slot : enemies) {
        if (platform::GameObject* dog = slot.Get())
            dog->SetActive(false);
    }
    for (int i = e; i < e + num; ++i) {
        platform::GameObject* dog = enemies[static_cast<std::size_t>(i)].Get();
        if (dog == nullptr)
            continue;
        dog->SetActive(true);
        // Slots are reused between crossings, so a dog woken before already has its sensor and
        // must not get a second.
        if (dog->GetComponent<EnemyProximitySensor>() == nullptr)
            dog->AddComponent<EnemyProximitySensor>().ProximityDistance = kSensorDistance;
    }
    const auto localX = [this](int i) {
        const platform::GameObject* dog = enemies[static_cast<std::size_t>(i)].Get();
        return dog != nullptr ? dog->transform().LocalPosition().x : 0.0f;
    };
    // These are local positions, so the mirroring by scale.x is not in them. An empty slot gives
    // 0.
    return {localX(e), localX(e + num - 1)};
}

const void* EnemyContainer::TweenTarget() const {
    return platform::TransformTweens::Target(transform());
}

}  // namespace game
