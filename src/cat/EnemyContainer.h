#pragma once
// The row of crossing dogs: the object the crossing moves, with its dog slots as children
// laid out along x. EnemiesInit turns the row toward its running direction and wakes num
// neighbouring slots from a random start slot.

#include <utility>
#include <vector>

#include "cat/IEnemyContainer.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class EnemyContainer : public platform::Component, public IEnemyContainer {
public:
    static constexpr float kSensorDistance = 0.3f;

    std::vector<platform::Handle<platform::GameObject>> enemies;  // three slots are used

    // num 0: (0, 0) and nothing changes. Otherwise x scale 1 when flip (-1 when not), slots
    // e .. e + num - 1 active (e drawn from [0, slots - num), 0 when that is empty), the others
    // inactive, each active dog given a close-call sensor if it has none. Returns the local
    // x of the first and the last active dog. num is kept within the slots there are.
    std::pair<float, float> EnemiesInit(bool flip, int num);

    // The crossing's tweens move this object's transform.
    const void* TweenTarget() const override;
};

}  // namespace game
