/*
 * Keeps the tally of a session's runs: hits, pickups, coins, deaths and what ended the first run.
 * Bus messages and the cat's two events feed the counters, while a per-frame look at the health
 * finds the losses no message explains. The runOver flag ties these together: a fatal event sets
 * it and banks the run's coins, and the next game start clears it.
 */
#include "scene/main/RunStats.h"

#include "cat/CatController.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "pickups/Consumable.h"
#include "platform/object/GameObject.h"
#include "world/Obstacle.h"
#include "world/Room.h"
#include "world/Wall.h"

namespace game::scene {
namespace {

// The wall test comes first and looks at the object itself, so a door below the wall is named as a
// door: tag "Door" and name "door_3" give "Door:door_3".
std::string CauseOf(const platform::GameObject* what) {
    if (what == nullptr)
        return "unknown";
    if (what->GetComponent<Wall>() != nullptr)
        return "wall";
    // A piece's core is a child of its own: the piece is what killed.
    if (const Obstacle* piece = what->GetComponentInParent<Obstacle>())
        return piece->gameObject().Name();
    if (what->Tag() == "Untagged")
        return what->Name();
    return what->Tag() + ":" + what->Name();
}

// The row of the room a piece stands in, counted from the low-y end, or -1 when there is none. The
// room's position is taken as its middle: with tiles of 0.3 and a length of 10, a piece 0.75 above
// it gives 2.5 + 5 = 7.5, so row 7.
int RowOf(const platform::GameObject* what) {
    if (what == nullptr || what->GetComponent<Wall>() != nullptr)
        return -1;
    const Obstacle* piece = what->GetComponentInParent<Obstacle>();
    if (piece == nullptr)
        return -1;
    const Room* room = piece->gameObject().GetComponentInParent<Room>();
    if (room == nullptr || !(room->tileSize > 0.0f))
        return -1;
    const float y = piece->transform().Position().y - room->transform().Position().y;
    const float row = y / room->tileSize + static_cast<float>(room->InstanceLength()) * 0.5f;
    return row >= 0.0f && row < static_cast<float>(room->InstanceLength()) ? static_cast<int>(row)
                                                                           : -1;
}

}  // namespace

void RunStats::OnStart() {
    survivalTimes.reserve(64);
    subscriptions +=
        GameBus::SubscribeTo(GameController::MSGGameStarted, [this](const BaseMessage&) {
            runOver = false;
            // Reads the health afresh, so a difference from the previous run is not taken for a
            // hit.
            lastHP = CurrentHP();
            enemyHitsSinceCheck = 0;
        });
    subscriptions += GameBus::SubscribeTo(GameController::MSGCatHit, [this](const BaseMessage&) {
        ++enemyHits;
        ++enemyHitsSinceCheck;
    });
    subscriptions += GameBus::SubscribeTo(Consumable::MSGItemConsumed, [this](
                                                                           const BaseMessage& m) {
        const int* type = m.DataAs<int>();
        const int t = type != nullptr ? *type : 0;
        // A missing or out-of-range type is counted under 0, which keeps the index inside the
        // array.
        ++pickups[t >= 0 && t < static_cast<int>(kPickupTypes) ? static_cast<std::size_t>(t) : 0];
    });
    // Both events lead to OnFatal, which counts just the first one in a run. The cat has to be set
    // before this point, as nothing connects later.
    if (CatController* c = cat.Get()) {
        if (ICatHitEffect* hit = c->catHit.Get())
            hitConnection =
                hit->CatHitEvent().Connect([this](platform::GameObject* o) { OnFatal(o); });
        crashConnection = c->CrashEvent().Connect([this](platform::GameObject* o) { OnFatal(o); });
    }
    lastHP = CurrentHP();
}

// The handlers hold `this`, so they must be gone before the component is.
void RunStats::OnDestroy() {
    subscriptions.Clear();
    hitConnection.Release();
    crashConnection.Release();
}

int RunStats::CurrentHP() const {
    const CatController* c = cat.Get();
    const ICatHealth* health = c != nullptr ? c->CatHP() : nullptr;
    return health != nullptr ? health->HP() : -1;
}

int RunStats::RunCoins() const {
    const CatController* c = cat.Get();
    const ICatHealth* health = c != nullptr ? c->CatHP() : nullptr;
    return health != nullptr ? health->Coins() : 0;
}

// Once the run is over its coins are already in the bank. With 30 banked and 12 in the run, this
// gives 42 both before and after the death.
int RunStats::Coins() const {
    return runOver ? bankedCoins : bankedCoins + RunCoins();
}

void RunStats::OnUpdate() {
    // Hits land in the contact phase of the frame before; a drop that no enemy hit explains
    // is a graze.
    const int hp = CurrentHP();
    // A health of -1 means there was no cat or health to read, so such a frame is not compared. A
    // drop counts as one hit whatever its size.
    if (!runOver && lastHP >= 0 && hp >= 0 && hp < lastHP && enemyHitsSinceCheck == 0)
        ++obstacleHits;
    lastHP = hp;
    enemyHitsSinceCheck = 0;
}

void RunStats::OnFatal(platform::GameObject* what) {
    if (runOver)
        return;
    runOver = true;
    ++deaths;
    bankedCoins += RunCoins();
    // Past the limit a run still counts as a death, but its time is not kept.
    if (survivalTimes.size() < kMaxRecordedRuns) {
        const GameController* gc = controller.Get();
        survivalTimes.push_back(gc != nullptr ? gc->TimeRunning() : 0.0);
    }
    if (firstCause.empty()) {
        firstCause = CauseOf(what);
        firstCauseRow = RowOf(what);
    }
}

}  // namespace game::scene
