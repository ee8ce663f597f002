#pragma once
// The one controller of a run: the run clock and the score, the speed model every moving
// part reads, the entry into the chain of rooms, the profile, the high score and the
// reward queue. It lives on the scene object tagged "GameController", next to the
// top-level state machine, the tutorial (easy mode) and the music playlist.
//
// A run is the span from Reset() to ApplyGameResults(); the clock grows only while running.
// The best time is kept in the preferences store ("highscore"), read silently at creation,
// so a new session does not announce its first run as a record; whether it still has to
// reach the backend is kept too ("highscoreUnsent").

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseMessage.h"
#include "data/CatProfile.h"
#include "data/CatRunProfile.h"
#include "platform/bus/SubscriptionSet.h"
#include "platform/events/Event.h"
#include "platform/math/FloatCurve.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/state/StateMachine.h"
#include "platform/tween/TweenInfo.h"
#include "store/PurchasableItemsListener.h"
#include "world/RoomChoice.h"

namespace game {

class AnalyticsProxy;
class BaseReward;
class IRunProfile;
class LootSequence;
class ProgressionController;
class Room;
class RoomsAndDoorsSequence;

class GameController : public PurchasableItemsListener {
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

    // Preferences keys of the best time and of its pending submission.
    static constexpr std::string_view kHighScoreKey = "highscore";
    static constexpr std::string_view kHighScoreUnsentKey = "highscoreUnsent";

    // One block of the room programme: its sequence is played repeatTimes times (a block
    // with repeatTimes 0 or below is never left), the last block for ever.
    struct RoomsAndDoorsSequenceBlock {
        int repeatTimes = 1;
        std::shared_ptr<RoomsAndDoorsSequence> sequence;
    };
    struct TweenDebug {
        std::string name;
        platform::TweenStatus status = platform::TweenStatus::Running;
    };

    // The controller of the scene: set when it is created, cleared when it is destroyed.
    static GameController* Current() { return current; }

    // ---- Speed model: every scrolling object, the cat, the laser and the dogs read it.
    // The speed-up curve at the run clock, times the mode's factor (easy mode runs slower).
    float Multiplier();
    // The run/freeze factor plus the extra speed of an active speed bonus, never below 0: a
    // slow-down stronger than the run stops the world and the cat instead of running them
    // backwards. Writing sets the factor and the engine's time scale to the same value: the
    // game writes only 0 (frozen) and 1 (running).
    float InternalMultiplier() const { return std::max(0.0f, intmultiplier + BoostSpeed); }
    void SetInternalMultiplier(float value);
    float RunFactor() const { return intmultiplier; }
    // The world's velocity: (0, stored "scrollSpeed", 0), -0.45 when nothing is stored.
    // Read at every use so the developer panel can tune it live; writing stores and saves it.
    platform::Vec3 ScrollSpeed();
    static constexpr float kDefaultScrollSpeed = -0.45f;
    void SetScrollSpeed(platform::Vec3 speed);

    // ---- Clock and score.
    float TimeRunning() const { return static_cast<float>(timeRunning); }
    // Also copies the value into the analytics proxy's Score.
    void SetTimeRunning(float seconds);
    // Whole seconds survived.
    int Score() const;
    int HighScore() const { return highScore; }
    // Only a higher value is taken: it is stored (and saved). Before the login and data
    // sequence completes (Initialized) that is all; afterwards it is sent to the backend
    // when connected (otherwise remembered as unsent), 1009 is published and logged.
    void SetHighScore(int value);
    // A best time that has not reached the backend yet.
    bool HighScoreUnsent() const { return highScoreUnsent; }
    // Sends a best time the backend has not confirmed yet (after a login); it counts as
    // sent once the backend answers with success.
    void SubmitUnsentHighScore();

    // ---- Run control.
    // Starts a run: the old rooms are sent away, the clock, counters and programmes are
    // reset, the first room is spawned below the screen, 1001 is published.
    void Reset();
    // Raised first thing in Reset, before anything of the new run is drawn at random: a
    // replay seeds the generator and puts the run's settings in place here.
    platform::Event<>& RunStartingEvent() { return runStarting; }
    // Closes a run: 1002, the level progress, then the high score unless in easy mode.
    void ApplyGameResults();
    void DoProgress();
    // The next step of the room programme for a room spawned from parent (null: the run's
    // first room). A block whose sequence yields nothing is skipped (at most once round all
    // blocks); when no block yields a room the used-up choice is returned after an error.
    RoomChoice GetNextRoom(Room* parent);
    // The first room of a run, its bottom edge at the position's height.
    Room* SpawnRoom(platform::Vec3 position);
    void InitialRoomSpawn();
    // Stops the camera's tweens and puts it over the current room.
    void ResetCamera();
    // Moves every enabled room 1000 units to the left and gives it back to the pool.
    void RoomsLazyCleanup();
    Room* CurrentRoom() const;
    // Also fills the analytics room context and, leaving a fork, closes the other branch.
    void SetCurrentRoom(Room* room);
    // Whether the run under way is an easy one. The mode is fixed when the run starts (Reset):
    // a mode chosen while a run is paused counts from the next run on, so a run played at
    // the tutorial speed never sets the high score. Between runs: the tutorial's mode.
    bool EasyMode() const;
    // From Reset() until ApplyGameResults() closes the run.
    bool RunUnderWay() const { return runUnderWay; }
    // The top-level state machine on this object.
    platform::StateMachine* StateMachine() const;

    // ---- Rewards waiting to be shown (filled by the level progression).
    std::deque<platform::Handle<BaseReward>> RewardQueue;
    void ClaimNextReward();
    void ClaimAllRewards();

    void OnSuccessfulCoinsPurchase(int n);
    bool SkinIsActive(std::string_view type, std::string_view name) const;
    void OnActiveStatusEventRaised(bool active, const PurchasableItem& item) override;
    static bool TestRange(int n, int bottom, int top) { return bottom <= n && n <= top; }
    // Scene entry points that do nothing.
    void OnLogin() {}
    void OnCancelDialog() {}

    // Level progression: both 0 without ProgressController or profile.
    float NormalizedProgress() const;
    float NormalizedStartProgress() const;

    // ---- Profile. The run reads and writes the player profile through RunProfile(), a view
    // of Profile() itself: one profile, however it is reached.
    IRunProfile* RunProfile() const { return &ownRunProfile; }

    // ---- Settings of the scene.
    std::vector<RoomsAndDoorsSequenceBlock> roomsAndDoorsSequence;
    int currentSequenceBlockIteration = 0;
    int currentSequenceBlockNum = 0;
    platform::FloatCurve speedup;
    std::shared_ptr<LootSequence> defaultLootSequence;
    ProgressionController* ProgressController = nullptr;  // may be absent
    platform::Handle<AnalyticsProxy> analyticsProxy;
    platform::Vec3 fogOfWarLerpStart{};
    int StartGameLevel = 0;
    int StartGameProgress = 0;
    float multiplierDebug = 0.0f;
    std::vector<TweenDebug> tweenDebug;  // rebuilt each frame in debug mode only
    float BoostSpeed = 0.0f;
    float GameModeSpeed = 1.0f;
    bool DebugMode = false;
    bool NetworkServiceConnected() const { return networkServiceConnected; }
    void SetNetworkServiceConnected(bool value) { networkServiceConnected = value; }
    bool Initialized() const { return initialized; }
    void SetInitialized(bool value) { initialized = value; }
    platform::Vec3 FogOfWarLerpStart() const { return fogOfWarLerpStart; }

    // The player's profile, made with the controller. Its coin and level assets are scene
    // settings (CatProfile::UseAssets), handed over before the controller is created.
    CatProfile& Profile() { return profile; }
    const CatProfile& Profile() const { return profile; }

protected:
    // Becomes Current(), subscribes to 1014 (each inventory is loaded into the profile,
    // for the controller's lifetime), then initializes the profile from the stored values.
    void OnCreate() override;
    void OnDestroy() override;
    // Advances the run clock by the frame time times InternalMultiplier (never backwards:
    // a negative factor counts as 0) and publishes MSGSecondPassed once in every frame in
    // which its whole seconds grow.
    void OnUpdate() override;

private:
    AnalyticsProxy* Analytics() const;
    RoomsAndDoorsSequence* BlockSequence(int block) const;

    static inline GameController* current = nullptr;

    platform::SubscriptionSet subscriptions;
    platform::Event<> runStarting;
    std::vector<platform::TweenInfo> tweenScratch;
    // Published every second: built once, so the clock allocates nothing per frame.
    BaseMessage secondPassed;
    mutable platform::Handle<platform::StateMachine> myStateMachine;
    platform::Handle<Room> currentRoom;
    // The player's profile and the run's view of it.
    CatProfile profile;
    mutable CatRunProfile ownRunProfile{profile};
    platform::Vec3 scrollSpeed{};
    float multiplier = 0.0f;
    // Summed in double: a float gains seconds of error over a long run at 60 frames a second.
    double timeRunning = 0.0;
    float intmultiplier = 0.0f;
    int highScore = 0;
    bool highScoreUnsent = false;
    bool runUnderWay = false;
    bool runEasyMode = false;
    bool initialized = false;
    bool networkServiceConnected = false;
};

}  // namespace game
