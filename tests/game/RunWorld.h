#pragma once
// The main scene built from the game's content, driven at 60 Hz with scripted input, an
// in-memory preferences store and a fixed seed. Tests change the content (the programme
// above all) before Build().

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DoorsOnly.h"
#include "core/BackKey.h"
#include "core/GameController.h"
#include "platform/app/Application.h"
#include "platform/app/FrameDriver.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/pool/ObjectPool.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/state/StateMachine.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"
#include "scene/content/GameContent.h"
#include "scene/main/HeadlessRun.h"
#include "scene/main/MainScene.h"
#include "ui/MenuStateLogic.h"
#include "ui/NotificationDialog.h"

namespace game::testing {

class RunWorld : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        platform::Time::Reset();
        BackKey::ResetForTesting();
        platform::Application::ResetForTesting();
        previousPrefs =
            platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        // A player of the competitive mode, whose runs set records; the tutorial's tests
        // clear it for a new player.
        platform::Preferences::SetInt("easyMode", 0);
        input.SetScreen({540, 960});
        platform::Input::Install(&input);
        std::vector<std::string> errors;
        content.Load(scene::DefaultAssetFolder() / "Data", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        // Most run tests steer through doors and rooms; the furniture that could end their
        // run early comes in with Furnish().
        furnitureCatalogue = content.furniture.rooms;
        content.furniture.rooms.clear();
        platform::Localization::Current().LoadFolder(scene::DefaultAssetFolder() / "Localization");
    }

    void TearDown() override {
        driver.reset();
        platform::ObjectPool::SetCurrent(nullptr);
        pool.reset();
        world.reset();
        platform::TweenEngine::Main().Cancel(nullptr);
        platform::Input::Install(nullptr);
        platform::Preferences::Install(std::move(previousPrefs));
        platform::Log::SetConsoleEnabled(true);
    }

    // The programme as one sequence of steps, repeated for ever.
    void UseSteps(std::vector<content::RoomProgrammeFile::Step> steps) {
        content.programme.sequences = {
            {"test", "main", {"kitchen", "bedroom", "main"}, std::move(steps)}};
        content.programme.blocks = {{1, "test"}};
        std::vector<std::string> errors;
        ASSERT_TRUE(content.Link(errors)) << errors.front();
    }

    // No dogs and no pickups either (before Build): the run of doors and walls alone.
    void DoorsOnly() {
        StripHazards(content.furniture, content.rooms, content.loot);
        furnitureCatalogue.clear();
        std::vector<std::string> errors;
        ASSERT_TRUE(content.Link(errors)) << errors.front();
    }

    // Every room type's furniture catalogue as the game has it (before Build).
    void Furnish() { content.furniture.rooms = furnitureCatalogue; }

    // Rooms of three rows: several fit in the view, so the chain grows far at once.
    void ShortRooms() {
        for (auto& t : content.rooms.templates) {
            t.minLength = 3;
            t.maxLength = 4;
        }
    }

    void Build() {
        world = std::make_unique<platform::Scene>();
        pool = std::make_unique<platform::ObjectPool>(*world);
        platform::ObjectPool::SetCurrent(pool.get());
        main = scene::BuildMainScene(*world, *pool, content);
        driver = std::make_unique<platform::FrameDriver>(*world, clock);
    }

    void Frames(std::size_t n) { driver->RunFrames(n); }
    void Seconds(double s) { driver->RunFor(s); }

    // A tap in the middle of the screen, down and up over two frames.
    void Tap(platform::Vec2 at = {270, 480}) {
        input.PointerDown(at);
        Frames(1);
        input.PointerUp();
        Frames(1);
    }
    // Closes what the menu shows over itself (reward dialogs, the new day's welcome), as
    // the player's taps would, without spending frames.
    void CloseOverlays() {
        if (platform::GameObject* dialogs = world->FindByName("Dialogs")) {
            for (platform::Transform* child : dialogs->transform().Children()) {
                if (auto* d = child->gameObject().GetComponent<NotificationDialog>()) {
                    d->CloseDialogClick();
                    child->gameObject().SetActive(false);
                }
            }
        }
        if (platform::GameObject* welcome = world->FindByName("DailyWelcome"))
            welcome->SetActive(false);
    }
    // The menu's play counts once the menu has been up for its guard.
    void WaitOutPlayGuard() {
        for (int i = 0; i < 120 && main.menu != nullptr && main.menu->PlayGuarded(); ++i)
            Frames(1);
    }
    // Menu -> play (a new run) -> the idle state, the world frozen.
    void Play() {
        Frames(1);
        CloseOverlays();
        WaitOutPlayGuard();
        Tap();
        ASSERT_EQ(main.playingStates->CurrentStateName(), "Idle");
    }
    // ... -> tap -> running.
    void StartRunning() {
        Play();
        Tap();
        ASSERT_EQ(main.playingStates->CurrentStateName(), "Running");
    }
    std::string_view TopState() const { return main.states->CurrentStateName(); }

    platform::Random::Override random{7};
    platform::ScriptedInput input;
    content::GameContent content;
    std::vector<content::FurnitureFile::Catalogue> furnitureCatalogue;
    std::unique_ptr<platform::PreferencesStore> previousPrefs;
    platform::FixedStepClock clock{1.0 / 60.0};
    std::unique_ptr<platform::Scene> world;
    std::unique_ptr<platform::ObjectPool> pool;
    std::unique_ptr<platform::FrameDriver> driver;
    scene::MainScene main;
};

}  // namespace game::testing
