#pragma once
// Tells when the cat ran close past an enemy without being hit: once the cat has come within
// ProximityDistance of the target (the last active child of the sensor's object), 11000 is
// published with the target's name 0.2 seconds of game time later, unless an enemy hit (1004)
// came in between. A sensor reports at most once in its life; it is not re-armed.

#include <cstddef>
#include <cstdint>

#include "core/BaseMessage.h"
#include "platform/bus/Subscription.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {

class EnemyProximitySensor : public platform::Component {
public:
    static constexpr std::int32_t MSGEnemyIsClose = 11000;
    static constexpr float kReportDelay = 0.2f;

    float ProximityDistance = 1.0f;
    // Found before the first frame unless set.
    platform::Handle<platform::GameObject> player;
    platform::Handle<platform::GameObject> enemyTarget;

    // Scene hook: the cat was hit after coming close.
    void OnHit();

    bool Triggered() const { return triggered; }
    bool CatHit() const { return catHit; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    static constexpr std::size_t kNameBytes = 64;  // room for the enemy's name

    platform::Subscription enemyHit;
    BaseMessage closeMessage;  // 11000, its text refilled when it reports
    bool triggered = false;
    bool catHit = false;
    bool reported = false;
    float timer = 0.0f;
};

}  // namespace game
