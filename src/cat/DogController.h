#pragma once
// The chasing dog: a walking unit that runs along the cat's own trail a shrinking distance
// behind it. The distance starts at chaseDistance and closes linearly over the duration of
// the sleeping-dog effect above it; the dog stands at that distance below the cat, on the
// x the cat had when it was at that point of the floor.
//
// The chase moves the dog's parent object (the pickup that carries it). It ends when the
// distance reaches 0, the cat is gone, the effect has no duration, or StopChasing is called.

#include "cat/UnitController.h"
#include "platform/object/Object.h"
#include "platform/routine/Routine.h"

namespace game {

class CatController;
class Consumable;

class DogController : public UnitController {
public:
    float chaseDistance = 1.2f;
    // Found before the first frame (the consumable above the dog) unless set.
    platform::Handle<Consumable> effect;

    CatController* Chasing() const;
    void SetChasing(CatController* cat);
    float ChaseDistance() const { return chaseDistance; }
    float CurrentChaseDistance() const { return currentChaseDistance; }
    void SetCurrentChaseDistance(float value) { currentChaseDistance = value; }

    // From the starting distance; the cat keeps its trail long enough for it.
    void StartChasing();
    // Starts the chase routine from the present distance.
    void RunChase();
    // Stops every timed routine of the dog.
    void StopChasing();
    bool IsChasing() const { return chaseRunning; }

    // One step of the chase; false once it is over. `first` skips the recomputation of the
    // distance (the first step uses the distance it was started with).
    bool ChaseStep(bool first);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    platform::Routine ChaseRoutine();

    platform::Handle<CatController> chasing;
    float currentChaseDistance = 0.0f;
    bool chaseRunning = false;
};

}  // namespace game
