/*
 * Moves the dog along the cat's recorded trail. StartChasing sets the full distance and RunChase
 * starts a routine that calls ChaseStep once a frame until it returns false. Each step shortens
 * the distance by the effect's progress and takes nodes off the cat's own trail as the floor
 * carries them past the dog.
 */
#include "cat/DogController.h"

#include <cmath>

#include "cat/CatController.h"
#include "core/GameController.h"
#include "pickups/Consumable.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace game {

namespace {
// Nodes a little beyond the dog's distance keep the x of the floor point it stands on.
constexpr float kTrailMargin = 0.5f;
}  // namespace

void DogController::OnCreate() {
    UnitController::OnCreate();
    if (!effect)
        effect = gameObject().GetComponentInParent<Consumable>(true);
}

void DogController::OnStart() {
    // A second try, for a dog that had no consumable above it when it was created.
    if (!effect)
        effect = gameObject().GetComponentInParent<Consumable>(true);
}

CatController* DogController::Chasing() const {
    return chasing.Get();
}

void DogController::SetChasing(CatController* cat) {
    chasing = cat;
}

void DogController::StartChasing() {
    currentChaseDistance = chaseDistance;
    RunChase();
}

void DogController::RunChase() {
    // Stops an earlier chase so that two routines never move the dog at once. It also clears
    // chaseRunning, so the flag is set after it.
    StopChasing();
    if (CatController* cat = chasing.Get())
        cat->KeepTrailFor(currentChaseDistance + kTrailMargin);
    chaseRunning = true;
    StartRoutine(ChaseRoutine());
}

void DogController::StopChasing() {
    StopAllRoutines();
    chaseRunning = false;
}

bool DogController::ChaseStep(bool first) {
    CatController* cat = chasing.Get();
    if (!first) {
        const Consumable* e = effect.Get();
        const float total = e != nullptr ? e->Duration() : 0.0f;
        // An effect without a duration has nothing to close in over: the chase is over.
        currentChaseDistance =
            total > 0.0f ? chaseDistance * (1.0f - e->PassedDuration() / total) : 0.0f;
    }
    if (cat == nullptr || !(currentChaseDistance > 0.0f))
        return false;
    const platform::Vec3 catPos = cat->transform().Position();
    const float targetY = catPos.y - currentChaseDistance;
    platform::GameObject* carrier = gameObject().Parent();
    platform::Transform& moved = carrier != nullptr ? carrier->transform() : transform();
    platform::Vec3 p = moved.Position();
    GameController* controller = gc.Get();
    CatTrail& trail = cat->Trail();
    if (controller != nullptr) {
        // The speed at which the floor moves now, applied to a node's whole age.
        const float rate = controller->Multiplier() * controller->InternalMultiplier() *
                           controller->ScrollSpeed().y;
        const double now = platform::Time::GameTime();
        while (!trail.Empty()) {
            const TrailNode& node = trail.Front();
            // Where the node's floor point is by now. With the cat at y 0, distance 0.9 and rate
            // -2, a node recorded at 0 half a second ago is at -1.0, below the target -0.9: the
            // dog takes its x. One aged 0.4 s is at -0.8 and ends the loop, as later nodes are
            // higher still.
            const float presentY =
                node.pos.y + rate * static_cast<float>(now - static_cast<double>(node.timestamp));
            if (presentY >= targetY)
                break;
            p = {node.pos.x, targetY, node.pos.z};
            trail.PopFront();
        }
    }
    // The height follows the cat every step, also when no floor point passed the dog.
    p.y = targetY;
    moved.SetPosition(p);
    return true;
}

platform::Routine DogController::ChaseRoutine() {
    bool first = true;
    while (ChaseStep(first)) {
        first = false;
        co_await platform::NextFrame{};
    }
    // Reached when the chase ends by itself; a stopped routine never gets here, so StopChasing
    // clears the flag too.
    chaseRunning = false;
}

}  // namespace game
