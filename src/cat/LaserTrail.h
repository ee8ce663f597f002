#pragma once
// One sprite of the laser's trail: after every frame it follows another object (the dot,
// or the trail sprite before it) with lag, drifting with the world and the wind, never
// farther from it than maxDist on any axis, and it is shown exactly while what it follows is.
// It runs on real time, so the trail settles also while the game is frozen. The catch-up
// factor is kept to at most the whole way, so a long frame cannot fling it past the target.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/ComponentLookup.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class GameController;

class LaserTrail final : public platform::Component {
public:
    platform::Handle<platform::GameObject> follow;
    float acceleration = 20.0f;  // catch-up rate per second
    platform::Handle<GameController> gc;
    platform::Vec3 wind{};
    platform::Vec3 shift{};
    platform::Vec3 maxDist{};  // zero length: no clamp
    bool copyRotation = false;
    bool copyLayer = true;

    bool Active() const { return active; }
    void SetActive(bool value);
    // Keeps this sprite (and the trail sprites it follows) within maxDist of what it follows.
    void Clamp();

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    LaserTrail* FollowedTrail() const;

    platform::Handle<platform::SpriteRenderer> own;
    // What the followed object carries, asked for every frame.
    mutable platform::ComponentLookup<LaserTrail> followedTrail;
    platform::ComponentLookup<platform::SpriteRenderer> followedRenderer;
    float transparency = 1.0f;
    bool active = true;
};

}  // namespace game
