/*
 * Watches the distance between the player and one enemy and publishes a near miss if no hit
 * follows in time. Three flags carry the state: triggered starts the countdown, catHit stops it,
 * and reported ends it after one message. None of them is cleared here, so the sequence runs once.
 */
#include "cat/EnemyProximitySensor.h"

#include <any>
#include <string>
#include <utility>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"

namespace game {

void EnemyProximitySensor::OnCreate() {
    std::string name;
    name.reserve(kNameBytes);
    // The payload has to be a std::string: OnUpdate refills it through an any_cast, which yields
    // null for another type and would leave the name unchanged.
    closeMessage = BaseMessage::Create(this, MSGEnemyIsClose, std::move(name));
    // Subscribed when made, so a dog's first crossing builds nothing.
    enemyHit =
        GameBus::SubscribeTo(GameController::MSGCatHit, [this](const BaseMessage&) { OnHit(); });
}

void EnemyProximitySensor::OnStart() {
    if (!player)
        player = scene().FindWithTag("Player");
    if (!enemyTarget) {
        // The loop runs on after a match, so a later active child replaces an earlier one.
        for (platform::Transform* child : transform().Children()) {
            if (child->gameObject().ActiveSelf())
                enemyTarget = &child->gameObject();
        }
    }
}

void EnemyProximitySensor::OnHit() {
    // Hits before the cat came close are ignored, so they cannot suppress a later report.
    if (triggered)
        catHit = true;
}

void EnemyProximitySensor::OnUpdate() {
    platform::GameObject* target = enemyTarget.Get();
    // Counting down before the distance check means the frame that triggers takes nothing off the
    // timer. With frames of 0.125 seconds, 0.2 falls to 0.075 and then below zero, so the message
    // goes out on the second frame after. A target lost meanwhile does not stop it; this object's
    // name is sent instead.
    if (triggered && !catHit && !reported) {
        timer -= platform::Time::DeltaTime();
        if (timer <= 0.0f) {
            reported = true;
            // The message and its text are kept, so the report allocates nothing.
            if (auto* name = std::any_cast<std::string>(&closeMessage.data))
                name->assign(target != nullptr ? target->Name() : gameObject().Name());
            GameBus::Publish(closeMessage);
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
