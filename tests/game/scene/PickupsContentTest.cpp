/*
 * Checks the pickup data and what a running scene makes of it. The plain tests load the shipped
 * content through one helper, then either break a copy of its pickup part and expect the checker
 * to name the broken field, or warm a pool that has no templates. The scene tests build the run
 * world, start the run, spawn pickups or enemy rooms from the pool, let game time pass and read
 * the result from components, run statistics and daily tasks. The world must be built before the
 * run starts, and a pickup is spawned under the controller's current room.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../RunWorld.h"
#include "cat/CatHitEffect.h"
#include "cat/EnemyContainer.h"
#include "cat/EnemyCrossing.h"
#include "cat/LaserLineController.h"
#include "pickups/CoinConsumale.h"
#include "pickups/Consumable.h"
#include "pickups/ConsumableType.h"
#include "pickups/DogConsumable.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "progression/DailyTask.h"
#include "progression/DailyTaskManager.h"
#include "scene/content/GameContent.h"
#include "scene/main/PickupRecipes.h"
#include "scene/main/RunStats.h"
#include "ui/GUIController.h"
#include "world/Room.h"

namespace game {
namespace {

using content::GameContent;
using content::PickupsFile;

// Loads the data folder afresh for each caller. Load problems are reported with EXPECT because a
// fatal ASSERT can't be used in a function that returns a value.
GameContent Shipped() {
    GameContent c;
    std::vector<std::string> errors;
    c.Load(scene::DefaultAssetFolder() / "Data", errors);
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return c;
}

TEST(PickupsContentTest, EveryNumberIsCheckedWithItsFileAndField) {
    struct Case {
        std::function<void(PickupsFile&)> breakIt;
        std::string error;
    };
    // Index 0 is fixed because the expected messages below spell out "pickups[0]".
    const auto coin = [](PickupsFile& f) -> PickupsFile::Pickup& { return f.pickups[0]; };
    // Finds the entry by kind, so its place in the file may change. That is why the messages
    // expected for dogs and boxes carry no index.
    const auto dog = [](PickupsFile& f) -> PickupsFile::Pickup& {
        for (auto& p : f.pickups)
            if (p.kind == "dog")
                return p;
        // A reference has to be returned even when no dog is listed, so the first entry stands in.
        return f.pickups[0];
    };
    const auto box = [](PickupsFile& f) -> PickupsFile::Pickup& {
        for (auto& p : f.pickups)
            if (p.kind == "box")
                return p;
        return f.pickups[0];
    };
    // Each case pairs one edit with a piece of the message it must cause. Edits sit just past a
    // limit where the limit is known: a speed amount of -10 against a range of -9 to 9, or a box
    // whose content is its own name. The lambdas hold the three finders by reference, so the
    // finders must outlive this list.
    const std::vector<Case> cases = {
        {[&](PickupsFile& f) { coin(f).amount = 0; }, "Pickups.json: pickups[0].amount: must be"},
        {[&](PickupsFile& f) { coin(f).amount = 2147483647; }, "pickups[0].amount"},
        {[&](PickupsFile& f) { coin(f).duration = -1.0f; }, "pickups[0].duration"},
        {[&](PickupsFile& f) { coin(f).duration = std::nanf(""); }, "pickups[0].duration"},
        {[&](PickupsFile& f) { coin(f).size = {0.1f}; }, "pickups[0].size: needs two numbers"},
        {[&](PickupsFile& f) {
             // Only the second number is bad, so the error has to point at element 1 and not at
             // the whole collider.
             coin(f).collider = {0.1f, 0.0f};
         },
         "pickups[0].collider[1]"},
        {[&](PickupsFile& f) { coin(f).numbers.pop_back(); }, "pickups[0].numbers"},
        {[&](PickupsFile& f) { coin(f).kind = "gem"; }, "pickups[0].kind: no pickup kind 'gem'"},
        {[&](PickupsFile& f) { f.pickups[1].name = f.pickups[0].name; }, "pickups[1].name"},
        {[&](PickupsFile& f) { box(f).content = "nothing"; }, ".content: no pickup 'nothing'"},
        {[&](PickupsFile& f) { box(f).content = box(f).name; }, ".content: a box holds"},
        {[&](PickupsFile& f) { dog(f).duration = 0.0f; }, "a dog's chase needs a duration"},
        {[&](PickupsFile& f) { dog(f).chaseDistance = 3.0f; }, ".chaseDistance: must be"},
        {[&](PickupsFile& f) {
             // Changes every speed entry, since the expected text does not say which one is meant.
             for (auto& p : f.pickups)
                 if (p.kind == "speed")
                     p.amount = -10;
         },
         ".amount: must be from -9 to 9"},
        {[](PickupsFile& f) { f.crossing.slots.pop_back(); }, "crossing.slots: three dog slots"},
        {[](PickupsFile& f) { f.crossing.end = f.crossing.start; }, "crossing.end"},
        // A dog left half inside the wall at the end of a crossing.
        {[](PickupsFile& f) { f.crossing.start = -0.8f; }, "crossing.start: the row must end off"},
        {[](PickupsFile& f) { f.crossing.end = 0.9f; }, "crossing.end: the row must end off"},
        {[](PickupsFile& f) { f.laser.trail = 1000; }, "laser.trail: must be from 0 to 16"},
        {[](PickupsFile& f) { f.laser.distance = 0.0f; }, "laser.distance"},
        {[](PickupsFile& f) { f.collectorRadius = 50.0f; }, "collectorRadius"},
    };
    const GameContent shipped = Shipped();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.error);
        // A fresh copy for each case keeps one broken value from showing up in the next case.
        PickupsFile f = shipped.pickups;
        k.breakIt(f);
        std::vector<std::string> errors;
        // The loot and run data are passed in as well, because loot entries refer to pickups by
        // name; the check after this loop relies on that.
        f.Check(shipped.loot, shipped.run, errors);
        ASSERT_FALSE(errors.empty());
        // One bad value may cause several errors, so the expected one may stand anywhere in the
        // list.
        bool found = false;
        for (const std::string& e : errors)
            found = found || e.find(k.error) != std::string::npos;
        EXPECT_TRUE(found) << errors.front();
    }
    // A loot programme naming a pickup that is not there.
    PickupsFile f = shipped.pickups;
    // Takes out an entry that the loot data still names. The message must be the first one
    // reported, as only front() is compared below.
    f.pickups.erase(f.pickups.begin());  // "coin"
    std::vector<std::string> errors;
    f.Check(shipped.loot, shipped.run, errors);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(
        errors.front().find("Loot.json: sequences[0].items[0].lootPrefabs[0]: no pickup 'coin'"),
        std::string::npos)
        << errors.front();
}

// Adds nothing to the run world; it gives the scene tests a suite name of their own.
class PickupsSceneTest : public testing::RunWorld {};

// Runs four checks in one world, one after the other: coin, speed boost, enemy room, laser. Later
// parts start from wherever the cat has run to by then.
TEST_F(PickupsSceneTest, TheSceneCollectsPickupsCrossesDogsAndShowsTheLaser) {
    Build();
    StartRunning();
    // The cat's own trigger collects a coin lying in its way.
    Room* room = main.controller->CurrentRoom();
    ASSERT_NE(room, nullptr);
    // Lifted 0.15 above the cat's position, so that the running cat meets it without any input.
    const platform::Vec3 ahead = main.cat->transform().Position() + platform::Vec3{0, 0.15f, 0};
    platform::GameObject* o = pool->Spawn("coin", ahead, 0.0f, &room->gameObject());
    ASSERT_NE(o, nullptr);
    auto* coin = o->GetComponent<CoinConsumale>();
    Frames(30);
    EXPECT_TRUE(coin->Consumed());
    // The collider must be off as well, or the same coin could be touched a second time.
    EXPECT_FALSE(o->GetComponent<platform::Collider>()->IsEnabled());

    // A speed boost shows its icon in the run screen's boost image while it runs.
    platform::GameObject* gui = world->FindWithTag("GUIController");
    ASSERT_NE(gui, nullptr);
    auto* display = gui->GetComponent<GUIController>();
    ASSERT_NE(display, nullptr);
    platform::GameObject* speed =
        pool->Spawn("speed_up", main.cat->transform().Position() + platform::Vec3{0, 0.15f, 0},
                    0.0f, &room->gameObject());
    ASSERT_NE(speed, nullptr);
    // Set before the cat touches it. The pickup happens somewhere within the next 30 frames, so
    // the boost is sure to be over half a second after those frames end.
    speed->GetComponent<Consumable>()->duration = 0.5f;
    Frames(30);
    EXPECT_GT(main.controller->BoostSpeed, 0.0f);
    // In the hierarchy means the parents must be active too, so the icon is really on show. The
    // later check asks for the image's own flag, which a hidden parent could not satisfy.
    EXPECT_TRUE(display->BoostImage()->gameObject().ActiveInHierarchy());
    Seconds(0.5);
    EXPECT_EQ(main.controller->BoostSpeed, 0.0f);
    EXPECT_FALSE(display->BoostImage()->gameObject().ActiveSelf());

    // Every enemy room carries a crossing of three slots tagged "Enemy".
    ASSERT_TRUE(pool->HasTemplate("kitchen_e"));
    // Placed 50 units to the side, away from the cat's path.
    platform::GameObject* enemyRoom = pool->Spawn("kitchen_e", {-50, 0, 0});
    ASSERT_NE(enemyRoom, nullptr);
    auto* crossing = enemyRoom->GetComponentInChildren<EnemyCrossing>();
    ASSERT_NE(crossing, nullptr);
    std::vector<platform::GameObject*> dogs;
    world->FindAllWithTag("Enemy", dogs);
    // The search covers the whole world and may find other enemies, so three is a lower bound.
    EXPECT_GE(dogs.size(), 3u);
    pool->Despawn(*enemyRoom);

    // The laser runs with the cat and is shown while it runs.
    auto* laser = main.cat->gameObject().GetComponentInChildren<LaserLineController>();
    ASSERT_NE(laser, nullptr);
    EXPECT_TRUE(laser->Active());
    main.cat->OnChangeDirectionRight();
    Frames(60);
    EXPECT_GT(laser->Angle(), 5.0f);
    // The angle may reach 13 but not pass it; the small margin allows for float rounding.
    EXPECT_LE(laser->Angle(), 13.0f + 1e-3f);
}

// One pickup the cat runs into is one count for the run's statistics and one step for each
// daily task that counts its kind (and for the one that counts every kind), and nothing for a
// task of another kind.
TEST_F(PickupsSceneTest, ACollectedPickupCountsInTheRunStatsAndTheDailyTasks) {
    Build();
    DailyTaskManager& tasks = *main.progress.tasks;
    tasks.ClearTasks();  // the day's set, as restored from storage
    for (const char* name : {"collect_coins", "collect_sausages", "collect_pickups"})
        tasks.LoadTask(name, 0);
    ASSERT_EQ(tasks.Tasks().size(), 3u);
    // A task that is not in the list gives -1, which matches none of the expected counts, so a
    // lost task fails the comparison instead of reading out of range.
    const auto progressOf = [&](std::string_view name) {
        const int i = tasks.GetTaskIndexByName(name);
        return i < 0 ? -1 : tasks.Tasks()[static_cast<std::size_t>(i)]->Progress;
    };
    // Added and wired by hand before the run starts, so that no pickup goes by uncounted.
    auto& stats = world->CreateObject("RunStats").AddComponent<scene::RunStats>();
    stats.cat = main.cat;
    stats.controller = main.controller;
    StartRunning();

    struct Case {
        const char* pickup;
        ConsumableType type;
        int coins, sausages, any;  // task progress after it
    };
    // The numbers are running totals, not steps. The sausage leaves coins at 1, raises sausages to
    // 1 and the shared count to 2; the second coin then makes it 2, 1, 3.
    const std::vector<Case> cases = {
        {"coin", ConsumableType::Coin, 1, 0, 1},
        {"sausage", ConsumableType::Health, 1, 1, 2},
        {"coin", ConsumableType::Coin, 2, 1, 3},
    };
    // Starts at zero and is indexed by the value of the pickup's type.
    std::array<int, scene::RunStats::kPickupTypes> counted{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickup);
        // Asked for again on each pass, because the cat runs on and may have entered another room.
        Room* room = main.controller->CurrentRoom();
        ASSERT_NE(room, nullptr);
        const platform::Vec3 ahead = main.cat->transform().Position() + platform::Vec3{0, 0.15f, 0};
        platform::GameObject* o = pool->Spawn(c.pickup, ahead, 0.0f, &room->gameObject());
        ASSERT_NE(o, nullptr);
        Frames(30);
        ASSERT_TRUE(o->GetComponent<Consumable>()->Consumed());
        ++counted[static_cast<std::size_t>(c.type)];
        // Compares the whole array, so a pickup counted under a wrong type fails too.
        EXPECT_EQ(stats.Pickups(), counted);
        EXPECT_EQ(progressOf("collect_coins"), c.coins);
        EXPECT_EQ(progressOf("collect_sausages"), c.sausages);
        EXPECT_EQ(progressOf("collect_pickups"), c.any);
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Fault: a crossing row ended with its last dog half inside the left wall, by the dog door,
// where it stood until its room scrolled away. Whatever the row and the side it runs to,
// every dog of it ends off the screen.
TEST_F(PickupsSceneTest, ACrossingEndsWithEveryDogOffTheScreen) {
    Build();
    StartRunning();  // the rows run on game time
    // Dogs cross close to the cat here, and a hit must not disturb the run while the rows are
    // timed.
    main.cat->gameObject().GetComponentInChildren<CatHitEffect>(true)->Immortal = true;
    const platform::ViewRect view = main.camera->ViewBounds();
    const float halfView = (view.maxX - view.minX) * 0.5f;
    ASSERT_GT(halfView, 0.75f) << "the screen shows the whole room";
    const float dogHalf = content.pickups.crossing.dogSize[0] * 0.5f;
    for (const int count : {1, 2, 3}) {
        // Static, so it is set before the rooms of this pass are spawned.
        EnemyCrossing::enemyCount = count;
        std::array<int, 2> sides{};
        // The test can't choose the side a row runs to, so it spawns rooms until both sides have
        // come up, 24 at most. Index 0 counts rows to the left, index 1 rows to the right.
        for (int attempt = 0; attempt < 24 && (sides[0] == 0 || sides[1] == 0); ++attempt) {
            // Above the cat, so that it is still in view when its row has run.
            const platform::Vec3 cat = main.cat->transform().Position();
            platform::GameObject* room = pool->Spawn("kitchen_e", cat + platform::Vec3{0, 2.5f, 0});
            ASSERT_NE(room, nullptr);
            auto* crossing = room->GetComponentInChildren<EnemyCrossing>();
            ASSERT_NE(crossing, nullptr);
            ++sides[crossing->Direction() ? 1 : 0];
            // The row's tween is longer than a crossing by its own width (at most a quarter).
            Seconds(crossing->Delay() + crossing->LastDuration() * 1.25 + 0.2);
            int active = 0;
            for (const auto& dog : crossing->enemiesTransform->enemies) {
                const platform::GameObject* d = dog.Get();
                // Slots that this row leaves unused are skipped.
                if (d == nullptr || !d->ActiveInHierarchy())
                    continue;
                ++active;
                const float x = d->transform().Position().x - room->transform().Position().x;
                // Measures the dog's inner edge, not its centre. With a half view of 0.8 and a
                // half dog of 0.2, a dog at 0.9 still shows (0.7), while one at 1.0 is just out
                // (0.8).
                EXPECT_GE(std::abs(x) - dogHalf, halfView)
                    << count << " dogs, to the " << (crossing->Direction() ? "right" : "left");
            }
            // Without this, a row with no active dogs would pass the loop unchecked.
            EXPECT_EQ(active, count);
            pool->Despawn(*room);
        }
        EXPECT_GT(sides[0], 0) << "a row ran to the left";
        EXPECT_GT(sides[1], 0) << "a row ran to the right";
    }
    // The static count would otherwise carry over into later tests of the same process.
    EnemyCrossing::enemyCount = 0;
}

TEST(PickupsWarmTest, ATemplateThePoolCannotSpawnIsLoggedAndSkipped) {
    // The failures are expected here, so they are kept off the console; the capture below still
    // has to see them.
    platform::Log::SetConsoleEnabled(false);
    const GameContent content = Shipped();
    platform::Scene scene;
    platform::ObjectPool pool(scene);
    platform::LogCapture log;
    scene::WarmPickups(pool, content);  // nothing registered
    EXPECT_TRUE(log.Contains("can't spawn coin"));
    EXPECT_EQ(log.CountContaining("can't spawn sausage"), 1u) << "once per template, then skipped";
    EXPECT_EQ(pool.LiveCount(), 0u);
    // The switch is static and would stay off for the tests that follow.
    platform::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace game
