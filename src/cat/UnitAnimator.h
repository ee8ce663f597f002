#pragma once
// Points a unit's IUnitAnimator at the engine's animators: the main one (the body's, whose
// state the unit asks about) and followers that take the same parameters (the head's, so
// the head runs and reels with the body). Put it on the body's object, where the unit finds
// it when created.
//
// Timing: the world freezes (time scale 0) while the cat sits waiting for the first tap,
// after a fatal hit and in the pause, yet the idle and hit animations must still play. So
// the animators play on real time, except that the state named by scaledState ("catRun")
// plays at the game's time scale: a paused run holds the running pose.

#include <string>
#include <string_view>
#include <vector>

#include "cat/IUnitAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class UnitAnimator : public platform::Component, public IUnitAnimator {
public:
    platform::Handle<platform::Animator> main;
    std::vector<platform::Handle<platform::Animator>> followers;
    std::string scaledState = "catRun";

    // Sets the integer parameter on the main animator and every follower still there (an
    // animator whose set lacks it logs that once, see Animator).
    void SetInteger(std::string_view parameter, int value) override;
    // The main animator's state on layer 0; false for other layers or without a main one.
    bool IsInState(int layer, std::string_view stateName) const override;

protected:
    // Before the animators step (they step in the late phase): real time, or the time scale
    // in the scaled state.
    void OnUpdate() override;

private:
    void Pace(platform::Animator& animator, bool scaled) const;
};

}  // namespace game
