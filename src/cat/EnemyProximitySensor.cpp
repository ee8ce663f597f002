#include "cat/EnemyProximitySensor.h"

#include <string>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"

namespace game {

void EnemyProximitySensor::OnCreate() {
    // Subscribed when made, so a dog's first crossing builds nothing.
    enemyHit =
        GameBus::SubscribeTo(GameController::MSGCatHit, [this](const BaseMessage&) { OnHit(); });
}

void EnemyProximitySensor::OnStart() {
    if (!player)
        player = scene().FindWithTag("Player");
    if (!enemyTarget) {
        for (platform::Transform* child : transform().Children()) {
            if (child->gameObject().ActiveSelf())
                enemyTarget = &child->gameObject();
        }
    }
}

void EnemyProximitySensor::OnHit() {
    if (triggered)
        catHit = true;
}

void EnemyProximitySensor::OnUpdate() {
    platform::GameObject* target = enemyTarget.Get();
    if (triggered && !catHit && !reported) {
        timer -= platform::Time::DeltaTime();
        if (timer <= 0.0f) {
            reported = true;
            GameBus::Publish(this, MSGEnemyIsClose,
                             target != nullptr ? target->Name() : gameObject().Name());
        }
    }
    const platform::GameObject* cat = player.Get();
    if (cat == nullptr || triggered || target == nullptr)
        return;
    if (platform::Vec3::Distance(target->transform().Position(), cat->transform().Position()) <=
        ProximityDistance) {
        triggered = true;
        timer = kReportDelay;
    }
}

}  // namespace game
