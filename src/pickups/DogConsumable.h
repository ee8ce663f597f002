#pragma once
// The sleeping dog: lies in a room like a pickup; when the running cat brushes its wake-up
// trigger it shakes, turns toward the cat, drops back to its chase distance behind the cat
// while sliding toward the line the cat was on, then chases the cat along its trail for
// `duration` seconds, closing in steadily. Its end (or a fatal hit) leaves it idle in the
// present room, to scroll away with it.
//
// A woken dog keeps its colliders, so it ignores every further touch until it is spawned
// again; nothing counts down until the chase starts, so a dog that is never woken just lies
// there.

#include "cat/DogController.h"
#include "pickups/Consumable.h"
#include "platform/routine/Routine.h"

namespace game {

class DogConsumable : public Consumable {
public:
    // Found when created unless set.
    platform::Handle<DogController> ctrl;

    DogConsumable() { duration = 10.0f; }

    bool Raged() const { return raged; }
    float SpawnedX() const { return spawnedX; }
    float ImpactedX() const { return impactedX; }
    bool DroppingBack() const { return dropBack.IsValid(); }

    void SpawnEffect() override;
    void ConsumeEffect(platform::GameObject& context) override;
    void EnableEffect(platform::GameObject& context) override;
    void CancelEffect() override;
    // One step of the drop-back.
    void MoveToStartPos();
    // Starts the chase.
    void Chase();

protected:
    void OnCreate() override;
    void OnSpawn() override;

private:
    platform::Routine DropBack();
    CatController* Cat() const;
    void Shake();  // not with reduced flashing (GameSettings)

    platform::RoutineId dropBack{};
    bool raged = false;
    float spawnedX = 0.0f;
    float impactedX = 0.0f;
};

}  // namespace game
