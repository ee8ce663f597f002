/*
 * Runs the clock, the room programme and the results of a run. Each update advances timeRunning,
 * from which the score, the speed factor and the message for each passed second are derived. Reset
 * opens a run in a fixed order: mode, old rooms, clock, sequences, first room, camera, then the
 * started message; ApplyGameResults closes it with progress first and the record after.
 * GetNextRoom moves through the programme by a block number and an iteration count that live here
 * between calls. A record is stored locally first and stays marked as unsent until the backend
 * confirms it.
 */
#include "core/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analytics/AnalyticsProxy.h"
#include "audio/Playlist.h"
#include "cat/EnemyCrossing.h"
#include "core/GameBus.h"
#include "core/IEasyMode.h"
#include "core/IRunProfile.h"
#include "core/IntValue.h"
#include "core/InterfaceRef.h"
#include "core/Pooleable.h"
#include "data/InventoryData.h"
#include "data/NetworkServiceManager.h"
#include "data/PlayfabHelper.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "progression/BaseReward.h"
#include "progression/ProgressionController.h"
#include "world/LootSequence.h"
#include "world/ObstacleSpawner.h"
#include "world/Room.h"
#include "world/RoomTemplate.h"
#include "world/RoomsAndDoorsSequence.h"

namespace game {
namespace {
constexpr int kFirstRoomLength = 8;
constexpr int kFirstRoomDoor = 3;
}  // namespace

void GameController::OnCreate() {
    PurchasableItemsListener::OnCreate();
    current = this;
    // Built once and published again by OnUpdate for each passed second, so the text is not
    // assembled anew every time.
    secondPassed = BaseMessage::Create(this, MSGSecondPassed, std::string("SecondPassed"));
    myStateMachine = gameObject().GetComponent<platform::StateMachine>();
    subscriptions +=
        GameBus::SubscribeTo(PlayfabHelper::MSGPlayfabLoginSuccessful, [](const BaseMessage&) {});
    subscriptions += GameBus::SubscribeTo(MSGInventoryAquired, [this](const BaseMessage& m) {
        if (const auto* inventory = m.DataAs<InventoryData>()) {
            profile.LoadFromInventory(*inventory);
        } else {
            platform::Log::Warning("GameController: message 1014 carries no InventoryData");
        }
    });
    // Until this message arrives SetHighScore only stores a better score; it neither marks it for
    // sending nor announces it.
    subscriptions +=
        GameBus::SubscribeTo(MSGLoadComplete, [this](const BaseMessage&) { initialized = true; });
    profile.Init();
    // Loaded silently: a stored best is not a new record of this session.
    highScore = std::max(0, platform::Preferences::GetInt(kHighScoreKey, 0));
    // Picks up a record that an earlier session could not get confirmed, so SubmitUnsentHighScore
    // can still send it.
    highScoreUnsent = platform::Preferences::GetInt(kHighScoreUnsentKey, 0) != 0;
}

void GameController::OnDestroy() {
    PurchasableItemsListener::OnDestroy();
    subscriptions.Clear();
    // Only the registered controller clears the pointer, so an older one destroyed after a newer
    // one was created leaves the newer one in place.
    if (current == this)
        current = nullptr;
}

void GameController::OnUpdate() {
    const double old = timeRunning;
    // With an internal multiplier of 0 nothing is added, so the score and the seconds stand still.
    timeRunning += static_cast<double>(platform::Time::DeltaTime()) * InternalMultiplier();
    if (AnalyticsProxy* a = Analytics())
        a->Score = static_cast<float>(timeRunning);
    // Publishes when a whole second is crossed: 4.98 to 5.01 does, 5.01 to 5.03 does not. A long
    // frame from 4.9 to 7.1 publishes once, so subscribers cannot count time by messages alone.
    if (std::floor(old) < std::floor(timeRunning)) {
        GameBus::Publish(secondPassed);
    }
    multiplierDebug = Multiplier();
    // Listing the tweens allocates, so the snapshot is kept only for the debug panel.
    if (DebugMode) {
        platform::TweenEngine::Main().ListActive(tweenScratch);
        tweenDebug.clear();
        for (const platform::TweenInfo& info : tweenScratch)
            tweenDebug.push_back({info.text, info.status});
    } else if (!tweenDebug.empty()) {
        tweenDebug.clear();
    }
}

float GameController::Multiplier() {
    // Evaluated from the clock at each call; the member only holds the last result. A curve value
    // of 1.5 with a mode speed of 0.8 gives 1.2.
    multiplier = speedup.Evaluate(static_cast<float>(timeRunning)) * GameModeSpeed;
    return multiplier;
}

void GameController::SetInternalMultiplier(float value) {
    intmultiplier = value;
    // The engine's time scale follows the factor, so 0 freezes everything that runs on scaled time
    // and not just the run's own clock.
    platform::Time::SetTimeScale(value);
}

platform::Vec3 GameController::ScrollSpeed() {
    // Only y is kept in the preferences, so a speed set through SetScrollSpeed comes back from
    // here as {0, y, 0}.
    scrollSpeed = {0.0f, platform::Preferences::GetFloat("scrollSpeed", kDefaultScrollSpeed), 0.0f};
    return scrollSpeed;
}

void GameController::SetScrollSpeed(platform::Vec3 speed) {
    scrollSpeed = speed;
    platform::Preferences::SetFloat("scrollSpeed", speed.y);
    platform::Preferences::Flush();
}

void GameController::SetTimeRunning(float seconds) {
    timeRunning = static_cast<double>(seconds);
    // Analytics gets the new time at once, so its score does not lag behind the clock until the
    // next update.
    if (AnalyticsProxy* a = Analytics())
        a->Score = seconds;
}

int GameController::Score() const {
    return static_cast<int>(std::floor(timeRunning));
}

AnalyticsProxy* GameController::Analytics() const {
    // An assigned proxy goes before the current one, and neither may exist, which is why callers
    // test the result for null.
    return analyticsProxy ? analyticsProxy.Get() : AnalyticsProxy::Current();
}

platform::StateMachine* GameController::StateMachine() const {
    // Searched again while the handle is empty, so the method also works before OnCreate has run.
    if (!myStateMachine)
        myStateMachine = gameObject().GetComponent<platform::StateMachine>();
    return myStateMachine.Get();
}

bool GameController::EasyMode() const {
    // During a run the answer is the one Reset took, even if the tutorial component changes its
    // mind. Outside a run it is asked live, and without such a component it is false.
    if (runUnderWay)
        return runEasyMode;
    const auto tutorial = InterfaceRef<IEasyMode>::On(gameObject());
    return tutorial && tutorial->EasyMode();
}

void GameController::SetHighScore(int value) {
    // A tie returns here too, so equalling the record writes and announces nothing. As the stored
    // best is at least 0, a score of 0 is never a record.
    if (value <= highScore)
        return;
    highScore = value;
    platform::Preferences::SetInt(kHighScoreKey, value);
    if (!initialized) {
        platform::Preferences::Flush();
        return;
    }
    // Unsent until the backend says it has it; offline it waits for the next login.
    highScoreUnsent = true;
    // The mark has to be set before the submit because the answer clears it; set afterwards, it
    // could undo a confirmation that came at once. Stored now, it also survives if the game ends
    // before any answer.
    platform::Preferences::SetInt(kHighScoreUnsentKey, 1);
    platform::Preferences::Flush();
    SubmitUnsentHighScore();
    GameBus::Publish(this, MSGNewHighScore, value);
    platform::Log::Info("Submitting High Score: " + std::to_string(value));
}

void GameController::SubmitUnsentHighScore() {
    // Leaving here keeps the mark as it is, so a later call tries again.
    if (!highScoreUnsent || highScore <= 0 || !NetworkServiceManager::IsConnected())
        return;
    const std::string skins = ownRunProfile.ActiveSkinsText();
    const int value = highScore;
    // The answer can arrive after this controller is gone, so the callback holds a handle and not
    // a bare pointer. It also carries the value it sent: if 120 was sent and 150 set meanwhile,
    // the answer for 120 finds 150 and leaves the mark alone.
    const platform::Handle<GameController> self(this);
    PlayfabHelper::UpdateHightScore(value, skins, [self, value](bool ok) {
        GameController* gc = self.Get();
        // A better time set meanwhile stays unsent until its own answer.
        if (!ok || gc == nullptr || gc->highScore != value)
            return;
        gc->highScoreUnsent = false;
        platform::Preferences::SetInt(kHighScoreUnsentKey, 0);
        platform::Preferences::Flush();
    });
}

void GameController::Reset() {
    // Raised before anything is changed, so listeners still find the previous run's room, clock
    // and mode.
    runStarting.Raise();
    // The run keeps the mode it starts with, its speed and whether it may set a record.
    const auto tutorial = InterfaceRef<IEasyMode>::On(gameObject());
    // Cleared first so that EasyMode asks the tutorial component. If the previous run was not
    // closed by ApplyGameResults, it would otherwise return that run's mode.
    runUnderWay = false;
    runEasyMode = EasyMode();
    if (tutorial)
        GameModeSpeed = tutorial->ModeSpeed();
    runUnderWay = true;
    // InitialRoomSpawn does nothing while a current room is held, so the old one has to be let go
    // before the new run can get its first room.
    SetCurrentRoom(nullptr);
    RoomsLazyCleanup();
    SetTimeRunning(0.0f);
    // Progress and level are noted before the run can add to them, so the result can be shown
    // against where it began.
    StartGameProgress = ownRunProfile.NextLevelProgress();
    StartGameLevel = ownRunProfile.Level();
    ObstacleSpawner::ResetCounters();
    EnemyCrossing::ResetCounters();
    if (auto* playlist = gameObject().GetComponent<Playlist>())
        playlist->Reset();
    currentSequenceBlockIteration = 0;
    currentSequenceBlockNum = 0;
    if (defaultLootSequence)
        defaultLootSequence->Reset();
    for (const RoomsAndDoorsSequenceBlock& block : roomsAndDoorsSequence) {
        if (block.sequence) {
            block.sequence->Reset();
            // Loot named by a single step keeps its place between runs otherwise.
            block.sequence->ResetLootSequences();
        }
    }
    // Comes after the sequences and counters are reset, so the first room is drawn from a fresh
    // programme, and before ResetCamera, which centres on the current room.
    InitialRoomSpawn();
    ResetCamera();
    if (AnalyticsProxy* a = Analytics())
        ++a->AttemptsPerSession;
    // Published last, so subscribers find the first room, the camera and the clock already set for
    // the new run.
    GameBus::Publish(this, MSGGameStarted, std::string("GameStarted"));
}

void GameController::RoomsLazyCleanup() {
    // Far outside the camera. Their off-screen check alone would keep every room that still
    // reaches above the bottom of the view (it looks at heights only) into the next run, with
    // its furniture, dogs and pickups and the pool copies they hold, so that run would differ
    // from the same run played first: they go back to the pool now.
    std::vector<platform::Handle<Room>> old;
    // The rooms are gathered as handles first, so the recycling loop below does not depend on the
    // enabled list staying unchanged while rooms leave the scene.
    old.reserve(Room::Enabled().size());
    for (Room* r : Room::Enabled()) {
        platform::Vec3 p = r->transform().Position();
        p.x -= 1000.0f;
        r->transform().SetPosition(p);
        old.emplace_back(r);
    }
    for (const platform::Handle<Room>& handle : old) {
        Room* r = handle.Get();
        // A room that an earlier turn of this loop destroyed or switched off is skipped, so it is
        // not given back a second time.
        if (r == nullptr || !r->gameObject().ActiveInHierarchy())
            continue;
        if (auto* p = r->gameObject().GetComponent<Pooleable>())
            p->Recycle();
    }
}

void GameController::InitialRoomSpawn() {
    if (currentRoom)
        return;
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        platform::Log::Error("GameController: no main camera to place the first room");
        return;
    }
    // Viewport height runs from 0 at the bottom to 1 at the top, so -0.3 lies three tenths of the
    // view below its lower edge. SpawnRoom uses only y of this point, and its null on failure
    // leaves the run without a current room.
    SetCurrentRoom(SpawnRoom(camera->ViewportToWorldPoint({0.5f, -0.3f, 0.0f})));
}

Room* GameController::SpawnRoom(platform::Vec3 position) {
    // A null parent rewinds the programme to its first block, and this happens even if the spawn
    // fails further down.
    const RoomChoice first = GetNextRoom(nullptr);
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    if (first.UsedUp() || pool == nullptr) {
        platform::Log::Error("GameController: no first room to spawn");
        return nullptr;
    }
    platform::GameObject* o = pool->Spawn(first.room->name, {0.0f, position.y, 0.0f}, 0.0f);
    Room* room = o != nullptr ? o->GetComponent<Room>() : nullptr;
    if (room == nullptr) {
        platform::Log::Error("GameController: the first room '" + first.room->name +
                             "' could not be spawned");
        // An object that lacks a Room is given back, so the failed attempt leaves nothing behind
        // in the scene.
        if (o != nullptr)
            pool->Despawn(*o);
        return nullptr;
    }
    room->InitRoom(kFirstRoomLength, kFirstRoomDoor, kFirstRoomDoor, nullptr, nullptr,
                   DoorType::SINGLE, false);
    // Extents are half sizes, so this lifts the room by half its height plus the wall, less 0.003:
    // with extents.y 4 and a wall of 0.25 that is 4.247. The bounds are read after InitRoom, which
    // is given the room's length.
    room->transform().Translate(
        {0.0f, room->RoomBounds().extents.y + Room::RoomWallThickness - 0.003f, 0.0f});
    // Has to follow InitRoom, since it reports the room's length, entrance and exit to analytics.
    SetCurrentRoom(room);
    room->SetRoomDepth(Room::FirstRoomDepth);
    return room;
}

RoomsAndDoorsSequence* GameController::BlockSequence(int block) const {
    // Null stands both for an index outside the programme and for a block without a sequence, so
    // callers need a single test.
    if (block < 0 || block >= static_cast<int>(roomsAndDoorsSequence.size()))
        return nullptr;
    return roomsAndDoorsSequence[static_cast<std::size_t>(block)].sequence.get();
}

// Picks the room after parent, or the first room when parent is null. The current block is asked
// first; once it is used up, the counters move on and the chosen sequence is reset before it is
// asked again. An empty choice comes back only when no block gives a room, and callers test it
// with UsedUp.
RoomChoice GameController::GetNextRoom(Room* parent) {
    const int blocks = static_cast<int>(roomsAndDoorsSequence.size());
    if (blocks == 0) {
        platform::Log::Error("GameController: the room programme has no block");
        return {};
    }
    const std::optional<RoomType> previous =
        parent != nullptr ? std::optional<RoomType>(parent->type) : std::nullopt;
    RoomsAndDoorsSequence* sequence = nullptr;
    if (parent == nullptr) {
        currentSequenceBlockIteration = 0;
        currentSequenceBlockNum = 0;
        sequence = BlockSequence(0);
    } else {
        sequence = BlockSequence(currentSequenceBlockNum);
        if (sequence != nullptr) {
            // While the block still yields rooms, neither counter moves.
            const RoomChoice choice = sequence->NextRoom(previous);
            if (!choice.UsedUp())
                return choice;
        }
        // Used up: replay the block, or move on to the next one (the last block repeats).
        const int repeat =
            roomsAndDoorsSequence[static_cast<std::size_t>(currentSequenceBlockNum)].repeatTimes;
        // With repeatTimes 3 the iteration runs 0, 1, 2: the block is replayed twice, and being
        // used up at 2 moves on to the next block. On the last block the number stays and only the
        // iteration starts over.
        if (currentSequenceBlockIteration == repeat - 1) {
            currentSequenceBlockIteration = 0;
            if (currentSequenceBlockNum + 1 < blocks)
                ++currentSequenceBlockNum;
        } else {
            ++currentSequenceBlockIteration;
        }
        sequence = BlockSequence(currentSequenceBlockNum);
    }
    // A block that yields nothing even right after a reset is skipped for the next one,
    // at most once round the programme.
    for (int tries = 0; tries < blocks; ++tries) {
        if (sequence != nullptr) {
            // A sequence that was just used up gives nothing more until it is reset, so the reset
            // has to come before the question.
            sequence->Reset();
            const RoomChoice choice = sequence->NextRoom(previous);
            if (!choice.UsedUp())
                return choice;
        }
        currentSequenceBlockIteration = 0;
        // Here the number wraps, unlike the step above: with 3 blocks, 2 is followed by 0. Taking
        // as many tries as there are blocks therefore visits each block once, wherever the search
        // starts.
        currentSequenceBlockNum = (currentSequenceBlockNum + 1) % blocks;
        sequence = BlockSequence(currentSequenceBlockNum);
    }
    platform::Log::Error("GameController: no block of the room programme gives a room");
    return {};
}

Room* GameController::CurrentRoom() const {
    return currentRoom.Get();
}

void GameController::SetCurrentRoom(Room* room) {
    // Kept before the handle is overwritten, because the rooms branching off the old one are
    // needed below.
    Room* old = currentRoom.Get();
    currentRoom = room;
    // Letting go of the room ends here, so Reset neither reports to analytics nor tells the old
    // room's children that another path was taken.
    if (room == nullptr)
        return;
    if (AnalyticsProxy* a = Analytics()) {
        a->LevelIndex = currentSequenceBlockNum;
        a->LevelName = room->gameObject().Name();
        a->LevelLength = room->InstanceLength();
        a->LevelEntrance = room->InstanceEntrancePos();
        a->LevelExit = room->RoomExitPos();
    }
    // With fewer than two children there was no choice of path. Otherwise each child still there,
    // except the one entered, is told that the cat went elsewhere.
    if (old != nullptr && old->ChildRooms().size() >= 2) {
        for (const auto& child : old->ChildRooms()) {
            if (Room* c = child.Get(); c != nullptr && c != room)
                c->CatGoneOtherPath();
        }
    }
}

void GameController::ResetCamera() {
    platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr)
        return;
    platform::Transform& t = camera->transform();
    // A tween still moving the camera would overwrite the new position at its next step.
    platform::TweenEngine::Main().Halt(platform::TransformTweens::Target(t));
    platform::Vec3 p = t.Position();
    // Only x is reset, to the current room or to 0 without one; height and depth stay as they are.
    p.x = currentRoom ? currentRoom->transform().Position().x : 0.0f;
    t.SetPosition(p);
}

void GameController::ApplyGameResults() {
    platform::Log::Info("ApplyGameResults");
    GameBus::Publish(this, MSGGameEnded, std::string("GameEnded"));
    // Comes before the easy mode test, so an easy run still earns progress and only the record is
    // withheld.
    DoProgress();
    platform::Log::Info("Easy mode check");
    // Asked while the run still counts as under way, so it gives the mode the run started with.
    // Clearing the flag first would ask for the mode set now.
    const bool easy = EasyMode();
    runUnderWay = false;
    if (easy)
        return;
    platform::Log::Info("Apply high score current score = " + std::to_string(highScore) +
                        " new score = " + std::to_string(Score()));
    SetHighScore(Score());
}

void GameController::DoProgress() {
    if (ProgressController == nullptr)
        return;
    ProgressController->AddProgress(*this, Score());
    // Saved after the progress is added, so the profile sent includes this run.
    ownRunProfile.SaveProfileServerData();
}

void GameController::ClaimNextReward() {
    if (RewardQueue.empty())
        return;
    const platform::Handle<BaseReward> next = RewardQueue.front();
    // Taken off before the reward is looked at, so an entry whose reward is gone or being
    // destroyed is dropped without a dialog and ClaimAllRewards can go on to the next one.
    RewardQueue.pop_front();
    BaseReward* reward = next.Get();
    if (reward == nullptr || reward->IsDestroying())
        return;
    // The claim comes before the dialog is built, so the message code is read from a reward that
    // has already been claimed.
    reward->ClaimReward(*this);
    GameBus::Publish(BaseMessage::CreateMessageBox(
        this, BaseMessage::MSGNotificationDialog, reward->Icon, reward->ClaimedMessageCode(),
        reward->CaptionCode, [](platform::Component*, MessageBoxResult) {}));
}

void GameController::ClaimAllRewards() {
    while (!RewardQueue.empty())
        ClaimNextReward();
}

void GameController::OnSuccessfulCoinsPurchase(int n) {
    // Through the data manager, so both stored balances agree.
    profile.AddCoins(n);
    if (AnalyticsProxy* a = Analytics())
        a->ItemAcquired(AcquisitionType::Premium, "store", n, "coins");
}

bool GameController::SkinIsActive(std::string_view type, std::string_view name) const {
    return ownRunProfile.GetSkinActive(type, name);
}

void GameController::OnActiveStatusEventRaised(bool active, const PurchasableItem& item) {
    // Only activation is passed on to the profile; an event with active false changes nothing
    // here.
    if (active)
        ownRunProfile.SetSkinActive(item.prefType, item.prefName);
}

float GameController::NormalizedProgress() const {
    if (ProgressController == nullptr)
        return 0.0f;
    // Both sides become floats before the division: 30 of the 120 needed gives 0.25, where whole
    // numbers would give 0.
    return static_cast<float>(ownRunProfile.NextLevelProgress()) /
           static_cast<float>(ProgressController->GetValueForLevel(ownRunProfile.Level()));
}

float GameController::NormalizedStartProgress() const {
    if (ProgressController == nullptr)
        return 0.0f;
    return static_cast<float>(StartGameProgress) /
           static_cast<float>(ProgressController->GetValueForLevel(ownRunProfile.Level()));
}

}  // namespace game
