#pragma once
// The laser dot the cat chases: a child of the cat a fixed distance ahead of it, swinging
// about the cat toward the side the player steers, up to MaxAngle degrees, at a speed the
// acceleration curve shapes along the way; straight ahead again when the cat runs straight.
// It never leaves the room: past the cat's limits by more than roomWallOffset it is drawn
// closer to the cat. The trail sprites behind it are shown and hidden with it.
//
// The tuning lives in the preferences store and is read at every use, so the developer panel
// can change it live: "angleDelta" (13 degrees) and "rotationNominalSpeed" (72 degrees per
// second).

#include <vector>

#include "cat/CatDirection.h"
#include "cat/ILaserPointer.h"
#include "platform/math/FloatCurve.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class CatController;
class GameController;

class LaserLineController : public platform::Component, public ILaserPointer {
public:
    static constexpr float kDefaultAngleDelta = 13.0f;
    static constexpr float kDefaultRotationNominalSpeed = 72.0f;

    platform::Handle<CatController> cat;
    float roomWallOffset = 0.05f;
    platform::Handle<platform::GameObject> sprite;  // the visible dot
    platform::FloatCurve accelerationCurve;         // empty: full speed all the way
    std::vector<platform::Handle<platform::SpriteRenderer>> trail;
    float debugAngle = 0.0f;

    bool Active() const { return active; }
    void SetActive(bool value) override;
    // The run's speed factor times its run/freeze factor; 0 without a controller.
    float Multiplier() const;
    float MaxAngle();
    void SetMaxAngle(float degrees);
    float RotationNominalSpeed();
    void SetRotationNominalSpeed(float degreesPerSecond);
    // Straight ahead of the cat.
    void Reset() override;
    // Back to its distance, inside the room, the dot upright with the cat.
    void NormalizePosition();
    // The signed angle of the dot from straight ahead, degrees, negative to the left.
    float Angle() const;
    float Distance() const { return distance; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float CurveFactor(float limit, float angle) const;

    platform::Handle<GameController> gc;
    float angleDelta = kDefaultAngleDelta;
    float rotationNominalSpeed = kDefaultRotationNominalSpeed;
    CatDirection previousDirection = CatDirection::STRAIGHT;
    float distance = 0.0f;
    bool active = false;
    platform::Vec3 initialPos{};
};

}  // namespace game
