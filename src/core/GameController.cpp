#include "core/GameController.h"

#include <cmath>
#include <string>

#include "core/GameBus.h"
#include "data/InventoryData.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/time/Time.h"

namespace game {
namespace {
constexpr float kDefaultScrollSpeed = -0.45f;
}

void GameController::OnCreate() {
    current = this;
    inventorySubscription = GameBus::SubscribeTo(MSGInventoryAquired, [this](const BaseMessage& m) {
        if (const auto* inventory = m.DataAs<InventoryData>()) {
            profile.LoadFromInventory(*inventory);
        } else {
            platform::Log::Warning("GameController: message 1014 carries no InventoryData");
        }
    });
    profile.Init();
}

void GameController::OnDestroy() {
    if (current == this)
        current = nullptr;
}

void GameController::OnUpdate() {
    const float old = timeRunning;
    timeRunning += platform::Time::DeltaTime() * InternalMultiplier();
    if (std::floor(old) < std::floor(timeRunning)) {
        GameBus::Publish(this, MSGSecondPassed, std::string("SecondPassed"));
    }
}

float GameController::Multiplier() {
    multiplier = speedup.Evaluate(timeRunning) * GameModeSpeed;
    return multiplier;
}

void GameController::SetInternalMultiplier(float value) {
    intmultiplier = value;
    platform::Time::SetTimeScale(value);
}

platform::Vec3 GameController::ScrollSpeed() {
    scrollSpeed = {0.0f, platform::Preferences::GetFloat("scrollSpeed", kDefaultScrollSpeed), 0.0f};
    return scrollSpeed;
}

void GameController::SetScrollSpeed(platform::Vec3 speed) {
    scrollSpeed = speed;
    platform::Preferences::SetFloat("scrollSpeed", speed.y);
    platform::Preferences::Flush();
}

int GameController::Score() const {
    return static_cast<int>(std::floor(timeRunning));
}

}  // namespace game
