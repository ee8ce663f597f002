#pragma once
// What happened to the cat in the runs of a headless game, as the bot's summary reports it:
// how long each run lasted, the hits it took by kind, the coins and pickups of the runs and
// what the fatal hit was.
//
// Hits: message 1004 "CatHit" is an enemy hit; a drop of the cat's health without one is an
// obstacle graze. The fatal hit comes through the cat-hit event (ICatHitEffect) or the cat's
// crash into the wall beside a door (CatController::CrashEvent); it ends the run's record
// (once per run: a second fatal contact of the same run is not another death). Pickups are
// counted from message 2002 by the type in its payload.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bus/SubscriptionSet.h"
#include "platform/events/EventConnection.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"

namespace game {
class CatController;
class GameController;
}  // namespace game

namespace game::scene {

class RunStats : public platform::Component {
public:
    // ConsumableType values 1..5 (health, coin, speed up, speed down, loot boost); 0 any.
    static constexpr std::size_t kPickupTypes = 6;
    // Survival times kept for the distribution; runs beyond it are still counted.
    static constexpr std::size_t kMaxRecordedRuns = 4096;

    platform::Handle<CatController> cat;
    platform::Handle<GameController> controller;

    int Deaths() const { return deaths; }
    int ObstacleHits() const { return obstacleHits; }
    int EnemyHits() const { return enemyHits; }
    // Coins the finished runs had when they ended, plus those of the run under way.
    int Coins() const;
    const std::array<int, kPickupTypes>& Pickups() const { return pickups; }
    // The run clock at each death, in order.
    const std::vector<double>& SurvivalTimes() const { return survivalTimes; }
    // What the first fatal hit was ("wall" for the wall beside a door, else the object's
    // tag and name); empty before any.
    const std::string& FirstCause() const { return firstCause; }
    // The row of its room (from the entrance, 0) the first fatal cause stood in; -1 when it
    // stood in none (a dog, the wall) or there was none.
    int FirstCauseRow() const { return firstCauseRow; }
    // Whether the run under way has ended with a fatal hit.
    bool RunOver() const { return runOver; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnFatal(platform::GameObject* what);
    int CurrentHP() const;
    int RunCoins() const;

    platform::SubscriptionSet subscriptions;
    platform::EventConnection hitConnection;
    platform::EventConnection crashConnection;
    std::vector<double> survivalTimes;
    std::array<int, kPickupTypes> pickups{};
    std::string firstCause;
    int firstCauseRow = -1;
    int deaths = 0;
    int obstacleHits = 0;
    int enemyHits = 0;
    int bankedCoins = 0;
    int lastHP = -1;
    int enemyHitsSinceCheck = 0;
    bool runOver = false;
};

}  // namespace game::scene
