#pragma once
// The crossing of an enemy room: when the room is spawned (the component enabled) a row of
// enemyCount dogs runs from one side of the room to the other, on game time, after a delay
// that is shorter for longer rows; when the room goes away the row is put back and stopped.
//
// enemyCount is the run's counter of dogs for the next crossing (1, 2, 3, 2, 3, ... over a
// run), advanced by the room programme each time it picks a room with an enemy door and
// reset when a run starts.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class EnemyContainer;
class GameController;

class EnemyCrossing : public platform::Component {
public:
    static inline int enemyCount = 0;

    // Start of a run.
    static void ResetCounters() { enemyCount = 0; }

    platform::Handle<EnemyContainer> enemiesTransform;
    // The two sides, in the container's parent space.
    platform::Handle<platform::GameObject> start;
    platform::Handle<platform::GameObject> end;
    std::string movingSound;
    float soundVolume = 0.33f;

    // Seconds for a full crossing: 4 / the run's speed factor (4 while that is not positive).
    float Duration();
    // Seconds before the row starts: (2 - 0.3 x enemyCount) / the mode's speed.
    float Delay() const;
    // The duration factor of a row whose first and last dogs stand at local x first and
    // last, over a crossing of span: (last + span - first) / span (1 for an empty span).
    static float DurationFactor(float first, float last, float span);
    bool Direction() const { return direction; }
    float LastDuration() const { return duration; }

    // Scene trigger entry: the same run on real time, from one side to the other scaled by
    // enemyCount.
    void CatEntered();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Handle<GameController> gc;
    float duration = 0.0f;
    bool direction = false;
};

}  // namespace game
