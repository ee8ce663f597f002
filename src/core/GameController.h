#pragma once
// The one controller of a run: the run clock and the score, the speed model every moving
// part reads, the entry into the chain of rooms, the profile, the high score and the
// reward queue. It lives on the scene object tagged "GameController".

#include <cstdint>

#include "data/CatProfile.h"
#include "platform/bus/Subscription.h"
#include "platform/math/FloatCurve.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"

namespace game {

class GameController : public platform::Component {
public:
    // Message identifiers of the run (the range 1000..1015 belongs to the controller).
    static constexpr std::int32_t ControllerMSG = 1000;  // names the range, never published
    static constexpr std::int32_t MSGGameStarted = 1001;
    static constexpr std::int32_t MSGGameEnded = 1002;
    static constexpr std::int32_t MSGSecondPassed = 1003;
    static constexpr std::int32_t MSGCatHit = 1004;
    static constexpr std::int32_t MSGMenuEntered = 1005;
    static constexpr std::int32_t MSGPlayerDataLoaded = 1006;
    static constexpr std::int32_t MSGPLoginAndDataSequenceComplete = 1007;
    static constexpr std::int32_t MSGItemUlocked = 1008;
    static constexpr std::int32_t MSGNewHighScore = 1009;
    static constexpr std::int32_t MSGRoomPassed = 1010;
    static constexpr std::int32_t MSGLoadComplete = 1011;
    static constexpr std::int32_t MSGServiceConnected = 1012;
    static constexpr std::int32_t MSGServiceDisconnected = 1013;  // never published
    static constexpr std::int32_t MSGInventoryAquired = 1014;
    static constexpr std::int32_t MSGStoreLoaded = 1015;

    // The controller of the scene: set when it is created, cleared when it is destroyed.
    static GameController* Current() { return current; }

    // Speed model. Every scrolling object, the cat, the laser and the dogs read it.
    //
    // The speed factor over the run: the speed-up curve at the run clock, times the mode's
    // factor (easy mode runs slower).
    float Multiplier();
    // The run/freeze factor plus the extra speed of an active speed bonus. Writing sets the
    // factor and the engine's time scale to the same value: the game writes only 0 (frozen)
    // and 1 (running).
    float InternalMultiplier() const { return intmultiplier + BoostSpeed; }
    void SetInternalMultiplier(float value);
    // The world's velocity: (0, stored "scrollSpeed", 0), -0.45 when nothing is stored.
    // Read at every use so the developer panel can tune it live; writing stores and saves it.
    platform::Vec3 ScrollSpeed();
    void SetScrollSpeed(platform::Vec3 speed);

    float TimeRunning() const { return timeRunning; }
    void SetTimeRunning(float seconds) { timeRunning = seconds; }
    // Whole seconds survived.
    int Score() const;

    float BoostSpeed = 0.0f;
    float GameModeSpeed = 1.0f;
    platform::FloatCurve speedup;

    // The player's profile, made with the controller. Its coin and level assets are scene
    // settings (CatProfile::UseAssets), handed over before the controller is created.
    CatProfile& Profile() { return profile; }
    const CatProfile& Profile() const { return profile; }

protected:
    // Becomes Current(), subscribes to 1014 (each inventory is loaded into the profile,
    // for the controller's lifetime), then initializes the profile from the stored values.
    void OnCreate() override;
    void OnDestroy() override;
    // Advances the run clock by the frame time times InternalMultiplier (so it moves only
    // while running, faster under a speed bonus) and publishes MSGSecondPassed once in every
    // frame in which its whole seconds grow.
    void OnUpdate() override;

private:
    static inline GameController* current = nullptr;

    platform::Vec3 scrollSpeed{};
    float multiplier = 0.0f;
    float timeRunning = 0.0f;
    float intmultiplier = 0.0f;
    CatProfile profile;
    platform::Subscription inventorySubscription;
};

}  // namespace game
