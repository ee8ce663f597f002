/*
 * Moves the cat sideways between leftX and rightX and applies the effects of a hit. The direction
 * gives the sign of the step, and in scaled time movementSpeed switches it: steering sets it to 1,
 * reaching a bound or being hit sets it to 0. Each update moves the cat first and then records the
 * new position in the trail, which is cut to the length asked for through KeepTrailFor.
 */
#include "cat/CatController.h"

#include <algorithm>

#include "cat/CatHitEffect.h"
#include "core/GameController.h"
#include "core/IRunProfile.h"
#include "data/PlayersDB.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace game {

void CatController::OnEnable() {
    if (playersDB)
        playersDB->Add(this);
    // An effect assigned beforehand is kept; the children are searched only when there is none.
    if (!catHit)
        catHit = InterfaceRef<ICatHitEffect>::InChildren(gameObject());
    if (ICatHitEffect* hit = catHit.Get())
        hitConnection =
            hit->CatHitEvent().Connect([this](platform::GameObject* other) { OnCatHit(other); });
}

void CatController::OnDisable() {
    if (playersDB)
        playersDB->Del(this);
    hitConnection.Release();
}

void CatController::OnStart() {
    initialPos = transform().Position();
}

void CatController::PlaySwitchSound() {
    if (IOneShotPlayer* source = audioSrc.Get(); source != nullptr && !switchDirSound.empty())
        source->PlayOneShot(switchDirSound);
}

void CatController::SteerTo(CatDirection direction) {
    const bool changed = catDirection != direction;
    const float x = transform().Position().x;
    // Steering again towards a bound the cat already stands at leaves the speed at 0. A real
    // change of direction sets it to 1 even there, and only a change plays the sound.
    const bool inside = direction == CatDirection::RIGHT ? x < rightX : x > leftX;
    if (changed || inside)
        movementSpeed = 1.0f;
    if (changed)
        PlaySwitchSound();
    catDirection = direction;
}

void CatController::OnChangeDirectionRight() {
    SteerTo(CatDirection::RIGHT);
}

void CatController::OnChangeDirectionLeft() {
    SteerTo(CatDirection::LEFT);
}

void CatController::OnChangeDirection() {
    movementSpeed = 1.0f;
    // Negation relies on the two directions being opposite numbers, as OnUpdate does when it
    // multiplies by them.
    catDirection = static_cast<CatDirection>(-static_cast<int>(catDirection));
    PlaySwitchSound();
}

void CatController::Reset() {
    platform::Vec3 p = transform().Position();
    p.x = 0.0f;
    transform().SetPosition(p);
    transform().SetRotation(0.0f);
    ShowHead(false);
    if (platform::SpriteRenderer* b = body.Get())
        b->SetEnabled(true);
    if (ICatHitEffect* hit = catHit.Get())
        hit->Reset();
    if (ICatHealth* health = catHP.Get()) {
        // The plain reset comes first, then the profile's maximum and current health replace its
        // values; without a controller or a profile the reset values stay.
        health->Reset();
        if (const GameController* controller = gc.Get()) {
            if (const IRunProfile* profile = controller->RunProfile())
                health->LoadFromProfile(profile->MaxHP(), profile->HP());
        }
    }
    if (platform::SpriteRenderer* eyes = eyeEffects.Get())
        eyes->SetEnabled(false);
    leftX = kDefaultLeftX;
    rightX = kDefaultRightX;
    // The old nodes lead to where the cat stood before it was moved to x = 0, so they must not be
    // joined to the new run.
    trail.Clear();
}

// Clears what the last hit left on screen, but unlike Reset does not reset or reload the health.
void CatController::SetRun() {
    UnitController::SetRun();
    if (ICatHitEffect* hit = catHit.Get())
        hit->Reset();
    if (ICatHealth* health = catHP.Get())
        health->CancelFlashingAndShaking();
}

void CatController::SetIdle() {
    UnitController::SetIdle();
    if (ICatHitEffect* hit = catHit.Get())
        hit->Reset();
    if (ICatHealth* health = catHP.Get())
        health->CancelFlashingAndShaking();
}

void CatController::OnCatHit(platform::GameObject* /*other*/) {
    movementSpeed = 0.0f;
    SetState(CatState::HIT);
    ShowHead(false);
    if (platform::SpriteRenderer* eyes = eyeEffects.Get())
        eyes->SetEnabled(true);
}

void CatController::CrashInto(platform::GameObject* what) {
    // OnCatHit leaves the RUNNING state, so touching a second wall after the hit does nothing.
    if (State() != CatState::RUNNING)
        return;
    // A wall is as fatal as the core of a piece of furniture: through the cat-hit event,
    // so the run's coins are banked and the explosion shows.
    if (auto* effect = gameObject().GetComponentInChildren<CatHitEffect>(true)) {
        effect->CatHit(transform().Position(), what);
        return;
    }
    // With no effect to raise the event, the hit is applied directly and crashEvent reports it.
    OnCatHit(what);
    crashEvent.Raise(what);
}

void CatController::KeepTrailFor(float distance) {
    // The distance only grows, so a short request cannot cut the trail another follower needs: 3,
    // then 5, then 4 leaves 5.
    trailKeepDistance = std::max(trailKeepDistance, distance);
}

void CatController::OnUpdate() {
    const float direction = static_cast<float>(catDirection);
    platform::Vec3 p = transform().Position();
    if (ignoreTimescale) {
        p.x = std::clamp(p.x + direction * platform::Time::UnscaledDeltaTime() * HorizontalSpeed(),
                         leftX, rightX);
    } else {
        p.x += direction * HorizontalSpeed() * movementSpeed * platform::Time::DeltaTime() *
               Multiplier();
    }
    transform().SetPosition(p);
    // The scaled step is not clamped, so the test is for at or past the bound: 0.01 before rightX,
    // a step of 0.05 ends 0.04 beyond it and the speed drops to 0. The direction is tested as
    // well, so a cat at one bound can still leave towards the other.
    if ((p.x >= rightX && catDirection == CatDirection::RIGHT) ||
        (p.x <= leftX && catDirection == CatDirection::LEFT))
        movementSpeed = 0.0f;
    RecordTrail();
}

void CatController::RecordTrail() {
    const platform::Vec3 here = transform().Position();
    const TrailNode node{static_cast<float>(platform::Time::GameTime()), here};
    // A frame in which neither the game time nor the position changed adds no node, so the trail
    // does not grow while the game stands still.
    if (!trail.Empty() && trail.Back() == node)
        return;
    trail.PushBack(node);
    // Where a node's floor point has scrolled to, as a chasing dog computes it.
    GameController* controller = gc.Get();
    if (controller == nullptr)
        return;
    const float rate = Multiplier() * controller->ScrollSpeed().y;
    const float keepAbove = here.y - trailKeepDistance;
    // The second node decides whether the first may go, so one node beyond the distance stays and
    // the path still reaches across the cut. With here.y 0, a distance of 5 and a rate of -2, a
    // second node recorded at y 0 three seconds ago is now at -6, below -5, and the first is
    // dropped; at two seconds it is at -4 and the loop ends. The newest node is never removed.
    while (trail.Size() >= 2) {
        const TrailNode& second = trail.At(1);
        const float presentY = second.pos.y + rate * (node.timestamp - second.timestamp);
        if (presentY >= keepAbove)
            break;
        trail.PopFront();
    }
}

}  // namespace game
