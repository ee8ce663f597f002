#pragma once
// The crossing dogs' run counter: how many dogs the next crossing sends (1, 2, 3, 2, 3, ...
// over a run), advanced by the room programme each time it picks a room with an enemy
// door and reset when a run starts. The crossing itself comes with the dogs.

namespace game {

class EnemyCrossing {
public:
    static inline int enemyCount = 0;

    // Start of a run.
    static void ResetCounters() { enemyCount = 0; }
};

}  // namespace game
