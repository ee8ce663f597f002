#pragma once
// The player's cat. It stays at a fixed height while the rooms scroll past; the player
// steers it left and right between the limits of the room it is in. It records its trail
// of past positions for a chasing dog, and stops when a hit is fatal.
//
// Steering toward a side re-arms the sideways movement only when the direction changes or
// while the cat is still inside that side's limit, so holding a side down stops the cat at
// the limit (one frame's step past it at most) instead of walking it through the wall.
//
// The trail keeps only what a chasing dog can still use. A dog stands a chase distance
// behind the cat and follows the floor points the cat crossed; a node whose point has
// scrolled more than trailKeepDistance below the cat is never needed again (one such node
// is kept, as the dog takes its x from the last node it passes). A node equal to the
// newest one (the world frozen) adds nothing and is not stored again. The ring's capacity
// caps memory if the world stands still while time runs.

#include <memory>
#include <string>

#include "cat/CatTrail.h"
#include "cat/ICatHealth.h"
#include "cat/ICatHitEffect.h"
#include "cat/UnitController.h"
#include "platform/events/Event.h"
#include "platform/events/EventConnection.h"
#include "platform/input/InputDevice.h"
#include "platform/math/Vec3.h"

namespace game {

class PlayersDB;

class CatController : public UnitController {
public:
    static constexpr float kDefaultLeftX = -0.7f;
    static constexpr float kDefaultRightX = 0.7f;

    CatDirection catDirection = CatDirection::STRAIGHT;  // Reset does not change it
    std::shared_ptr<PlayersDB> playersDB;
    std::string switchDirSound;  // played when the direction actually changes
    platform::Key actionKey = platform::Key::Space;
    platform::Handle<platform::SpriteRenderer> eyeEffects;  // shown after a fatal hit
    InterfaceRef<ICatHitEffect> catHit;                     // found below the cat when unset
    InterfaceRef<ICatHealth> catHP;
    // How far below the cat trail nodes are kept, world units; a chasing dog asks for more
    // with KeepTrailFor.
    float trailKeepDistance = 2.0f;

    void OnChangeDirectionRight();
    void OnChangeDirectionLeft();
    // Turns round (a straight cat stays straight) and moves again.
    void OnChangeDirection();
    // A new run: centred, upright, head hidden, health from the profile, limits reset, the
    // old trail forgotten.
    void Reset();
    void SetRun() override;
    void SetIdle() override;

    float LeftX() const { return leftX; }
    float RightX() const { return rightX; }
    void SetLimits(float left, float right) {
        leftX = left;
        rightX = right;
    }
    void ShiftLimits(float dx) {
        leftX += dx;
        rightX += dx;
    }
    // The door trigger puts the limits where they are after Reset, but around the middle
    // of the room the cat enters (every room is as wide as the first one). Set from the
    // room rather than shifted, so they cannot drift off it however many doors are passed.
    void FollowRoom(float roomX) {
        leftX = roomX + kDefaultLeftX;
        rightX = roomX + kDefaultRightX;
    }
    // The cat ran into something solid that is not an obstacle of its own (the top wall of
    // its room beside the door): the same as a fatal hit for the cat, and CrashEvent tells
    // the run. Ignored unless the cat is running, so it happens once per run.
    void CrashInto(platform::GameObject* what);
    platform::Event<platform::GameObject*>& CrashEvent() { return crashEvent; }
    ICatHealth* CatHP() const { return catHP.Get(); }
    platform::Key ActionKey() const { return actionKey; }
    const CatTrail& Trail() const { return trail; }
    CatTrail& Trail() { return trail; }
    void KeepTrailFor(float distance);
    platform::Vec3 InitialPos() const { return initialPos; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void SteerTo(CatDirection direction);
    void PlaySwitchSound();
    void OnCatHit(platform::GameObject* other);
    void RecordTrail();

    CatTrail trail;
    float leftX = kDefaultLeftX;
    float rightX = kDefaultRightX;
    platform::Vec3 initialPos{};
    platform::EventConnection hitConnection;
    platform::Event<platform::GameObject*> crashEvent;
};

}  // namespace game
