#pragma once
// A piece of furniture (or a filler box): its footprint on the room's grid, the part that
// shakes when the cat bumps into it, and its colliders. The outer collider (tagged
// "Obstacle", on a child) costs the cat health; when created the obstacle adds an inner
// one of the same shape, innerColliderScale times its size, on the same object: the core,
// whose touch is fatal.
//
// The footprint is the template's and is never changed by a copy; its margin (Area) is
// computed once and kept across reuse.

#include <span>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "world/ObstacleShape.h"

namespace game {

class Obstacle final : public platform::Component {
public:
    static constexpr float kDefaultInjuryDuration = 0.25f;
    static constexpr float kDefaultShakeIntensity = 0.025f;

    // Per template.
    ObstacleShape shape;
    float _injuryDuration = kDefaultInjuryDuration;
    platform::Handle<platform::GameObject> _shakeTarget;
    float _shakeIntensity = kDefaultShakeIntensity;
    float innerColliderScale = 0.8f;
    bool createInternalCollider = true;

    GridVec Size() const { return shape.size; }
    Snap GetSnap() const { return shape.snap; }
    std::span<const int> Positions() const { return shape.positions; }
    const std::vector<GridVec>& Area() const { return shape.Area(); }
    // The core made when created; null when there is no outer collider or none was asked.
    platform::Collider* InternalCollider() const { return internalCollider.Get(); }
    std::span<const platform::Handle<platform::SpriteRenderer>> Renderers() const {
        return renderers;
    }

    // The cat bumped into it: the shaking part wobbles around its rest position for
    // _injuryDuration seconds of real time (a frozen world still shows it); with reduced
    // flashing (GameSettings) it stays still.
    void OnObstacleHit();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void MakeInternalCollider();

    platform::Vec3 _shakeTargetInitialPosition{};
    platform::Handle<platform::Collider> internalCollider;
    std::vector<platform::Handle<platform::SpriteRenderer>> renderers;
};

}  // namespace game
