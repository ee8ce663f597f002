#pragma once
// The obstacle spawner's run counters, reset when a run starts. The spawner component that
// fills rooms comes with the furniture and pickups (it implements IRoomFiller).

namespace game {

class ObstacleSpawner {
public:
    static inline int roomsCounter = -1;
    static inline int kolbasaBoxCounter = 0;

    static void ResetCounters() {
        roomsCounter = -1;
        kolbasaBoxCounter = 0;
    }
};

}  // namespace game
