/*
 * Builds a small scene in code and steps it at a fixed rate for a given simulated time. A
 * director's coroutine takes the game through its states, while its late update stacks pooled
 * rooms above the view for the cat to meet as they scroll. The components report through one
 * shared narrator, which writes the lines and holds the summary they count into. Random numbers,
 * time, input and the current pool are global, so they are set up before the objects that use
 * them.
 */
#include "scene/demo/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/GameEventListener.h"
#include "core/Pooleable.h"
#include "core/Scrollable.h"
#include "pickups/Consumable.h"
#include "platform/app/FrameDriver.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/state/StateMachine.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace game::demo {
namespace {

using platform::GameObject;
using platform::Time;
using platform::Vec2;
using platform::Vec3;

constexpr float kRoomHeight = 3.0f;
constexpr float kRoomWidth = 3.0f;

// Owns nothing: both pointers lead to objects that live as long as the RunDemo call, and the
// components in turn point to its one narrator.
struct Narrator {
    const std::function<void(const std::string&)>* out = nullptr;
    DemoSummary* summary = nullptr;

    void Say(const std::string& text) const {
        // The stamp uses real time, so it keeps advancing while the world is frozen. At 12.5
        // seconds it reads "[ 12.50 s] ", padded so that the lines align.
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", Time::RealTime());
        (*out)(stamp + text);
    }
};

// Counts the rooms that scrolled away and went back to the pool.
struct RoomLife : platform::Component {
    // The director fills in both fields after each spawn. OnDespawn uses the narrator unchecked,
    // so it must be set before the room can go back.
    Narrator* narrator = nullptr;
    int number = 0;
    void OnDespawn() override {
        ++narrator->summary->roomsRecycled;
        narrator->Say("room " + std::to_string(number) +
                      " left the view and went back to the pool");
    }
};

// The cat: weaves between the walls on a tween and reacts to what it touches.
struct DemoCat : platform::Component {
    Narrator* narrator = nullptr;
    int coins = 0;

    // Each finished move starts the next one, so the chain runs until it is cancelled. The
    // callback holds a bare this, which is why RunDemo cancels the transform's tweens while the
    // cat still exists. Targets stay within 1 of the middle: with its radius of 0.25 the cat
    // reaches 1.25, inside the room's half width of 1.5.
    void Weave() {
        const float x = platform::Random::Global().Range(-1.0f, 1.0f);
        platform::TransformTweens::MoveLocal(transform(), {x, transform().LocalPosition().y, 0},
                                             0.6f)
            .SetEase(platform::Ease::InOut)
            .OnComplete([this] { Weave(); });
    }
    void OnTriggerEnter(platform::Collider& other) override {
        GameObject& o = other.gameObject();
        // The door is a child of its room, so the parent's name is the numbered one the director
        // gave it at this spawn.
        if (o.CompareTag("Door")) {
            ++narrator->summary->doorsPassed;
            narrator->Say("the cat passed a door of " + o.Parent()->Name());
        } else if (o.CompareTag("Consumable")) {
            ++coins;
            ++narrator->summary->coinsPicked;
            GameBus::Publish(this, Consumable::MSGItemConsumed, 2);
            // Switched off, not destroyed: the coin belongs to a pooled room and is switched on
            // again when that room is next spawned.
            o.SetActive(false);
            narrator->Say("coin picked up, " + std::to_string(coins) + " this run");
        }
    }
};

// Drives the run: menu, a tap, running, a fatal hit, two real seconds, the result screen.
struct Director : platform::Component {
    Narrator* narrator = nullptr;
    platform::StateMachine* states = nullptr;
    platform::ObjectPool* pool = nullptr;
    GameController* gc = nullptr;
    DemoCat* cat = nullptr;
    // A handle, not a pointer, because the room can go away between frames. OnLateUpdate checks
    // for null and for a room that is no longer active.
    platform::Handle<GameObject> topRoom;
    int nextRoom = 1;
    int shownCoins = 0;

    void OnStart() override { StartRoutine(Runs()); }

    // Loops for as long as the scene runs. One round waits 0.5 s, then 2.5 to 4 s of running, 2 s
    // frozen and 1 s of counting: about 6 to 7.5 s when game time keeps pace with real time.
    platform::Routine Runs() {
        for (;;) {
            co_await platform::WaitForRealSeconds{0.5f};
            narrator->Say("tap: a run starts");
            ++narrator->summary->runs;
            // Only the count of this run restarts; the summary's coinsPicked goes on adding up
            // over all runs.
            cat->coins = 0;
            gc->SetTimeRunning(0);
            states->SwitchState("Playing");
            gc->SetInternalMultiplier(1.0f);
            const float runLength = platform::Random::Global().Range(2.5f, 4.0f);
            co_await platform::WaitForSeconds{runLength};
            narrator->Say("the cat ran into a sofa: the world freezes");
            gc->SetInternalMultiplier(0.0f);
            // The multiplier has just been set to 0, so this wait goes by real time, which the
            // freeze does not hold up. The coin tween below is set to real time as well.
            co_await platform::WaitForRealSeconds{2.0f};
            states->SwitchState("GameOver");
            narrator->Say("result: " + std::to_string(gc->Score()) + " s, counting " +
                          std::to_string(cat->coins) + " coins");
            // Lives in the coroutine's frame, so the reference stays valid while the routine is
            // suspended. The tween must not outlast that frame, hence the cancel on the director
            // in RunDemo.
            bool counted = false;
            platform::TweenEngine::Main()
                .TweenInt(this, cat->coins, 0, 1.0f, [this](int v) { shownCoins = v; })
                .SetRealTime(true)
                .OnComplete([&counted] { counted = true; });
            co_await platform::WaitUntil{[&counted] { return counted; }};
            narrator->Say("coins counted into the purse");
            states->SwitchState("Menu");
        }
    }

    // Keeps one room ready above the view, like the chain of rooms does.
    void OnLateUpdate() override {
        // Needs a main camera to exist, as the pointer is used unchecked. With the view's top at
        // 5, a top room at y 8.5 is enough, since 8.5 - 3 is above 5; one at 7.9 is not, and the
        // next goes to 10.9. A call spawns at most one room, so an empty view fills over several
        // frames.
        platform::Camera* camera = platform::Camera::Main();
        GameObject* top = topRoom.Get();
        const float viewTop = camera->ViewBounds().maxY;
        if (top != nullptr && top->ActiveInHierarchy() &&
            top->transform().Position().y - kRoomHeight > viewTop)
            return;
        // One room height above the last keeps the edges flush. With no active room the first one
        // stands with its lower edge on the view's bottom: a bottom at -5 gives y -3.5.
        const float y = (top != nullptr && top->ActiveInHierarchy())
                            ? top->transform().Position().y + kRoomHeight
                            : camera->ViewBounds().minY + kRoomHeight / 2;
        // If the pool gives nothing, topRoom and the numbering stay as they are and the next frame
        // tries again.
        GameObject* room = pool->Spawn("room", {0, y, 0});
        if (room == nullptr)
            return;
        auto* life = room->GetComponent<RoomLife>();
        life->narrator = narrator;
        // Numbers count spawns, not objects, so a reused room gets a new number and name.
        life->number = nextRoom++;
        room->SetName("room " + std::to_string(life->number));
        // Brings back a coin that was switched off on the room's earlier pass.
        for (platform::Transform* child : room->transform().Children())
            child->gameObject().SetActive(true);
        topRoom = room;
        ++narrator->summary->roomsSpawned;
        narrator->Say("room " + std::to_string(life->number) + " spawned above the view");
    }
};

// Says when a state object is entered.
struct StateAnnouncer : platform::Component {
    Narrator* narrator = nullptr;
    void OnEnable() override {
        // The component is added before its narrator is assigned, so the pointer can still be null
        // here.
        if (narrator != nullptr)
            narrator->Say("state \"" + gameObject().Name() + "\" entered");
    }
};

// The builder captures nothing, so it holds no reference that could go stale in the pool.
void RegisterTemplates(platform::ObjectPool& pool) {
    pool.RegisterTemplate("room", [](GameObject& root) {
        root.AddComponent<Scrollable>();
        root.AddComponent<Pooleable>();
        root.AddComponent<RoomLife>();
        auto& floor = root.AddComponent<platform::SpriteRenderer>();
        floor.SetSize({kRoomWidth, kRoomHeight});
        GameObject& door = root.scene().CreateObject("door", &root);
        door.SetTag("Door");
        // The door lies on the room's upper edge and its trigger spans the full width, so the cat
        // meets it wherever it weaves. The coin's radius is 0.3 and the cat's 0.25, so they touch
        // only when their centres come within 0.55, and some coins are missed.
        door.transform().SetLocalPosition({0, kRoomHeight / 2, 0});
        door.AddComponent<platform::BoxCollider>(Vec2{kRoomWidth, 0.1f}).SetTrigger(true);
        GameObject& coin = root.scene().CreateObject("coin", &root);
        coin.SetTag("Consumable");
        coin.AddComponent<platform::CircleCollider>(0.3f).SetTrigger(true);
    });
}

}  // namespace

DemoSummary RunDemo(double seconds, std::uint64_t seed,
                    const std::function<void(const std::string&)>& narrate,
                    platform::SceneRenderer* renderer, platform::AudioSystem* audio) {
    DemoSummary summary;
    Narrator narrator{&narrate, &summary};
    // Must come before the scene is built, because the cat draws its first target during setup.
    platform::Random::Global().Seed(seed);
    Time::Reset();
    // The log's count may already hold earlier errors, so only the difference is reported.
    const std::size_t errorsBefore = platform::Log::Count(platform::LogLevel::Error);

    // Declared outside the block below so that it outlives the scene, and uninstalled only once
    // the scene is gone.
    platform::ScriptedInput input;
    input.SetScreen({540, 960});
    platform::Input::Install(&input);
    {
        platform::Scene scene;
        platform::ObjectPool pool(scene);
        platform::ObjectPool::SetCurrent(&pool);
        RegisterTemplates(pool);

        GameObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<platform::Camera>().SetOrthographicSize(5.0f);

        GameObject& controller = scene.CreateObject("GameController");
        controller.SetTag("GameController");
        auto& gc = controller.AddComponent<GameController>();
        // Faster than the real game's start, so a short demo sees doors and recycling.
        gc.speedup = platform::FloatCurve::Linear(0.0f, 3.0f, 60.0f, 6.0f);
        for (const char* name : {"Menu", "Playing", "GameOver"}) {
            GameObject& state = scene.CreateObject(name, &controller);
            // Switched off before the announcer is added, so that being enabled marks entering the
            // state and not its creation.
            state.SetActive(false);
            state.AddComponent<StateAnnouncer>().narrator = &narrator;
        }
        auto& states = controller.AddComponent<platform::StateMachine>("Menu");

        auto& secondPassed = controller.AddComponent<GameEventListener>();
        secondPassed.GameEventCode = GameController::MSGSecondPassed;
        secondPassed.OnEventTriggered.Bind("demo.clock", [&narrator, &gc] {
            narrator.Say("run clock: " + std::to_string(gc.Score()) + " s");
        });

        GameObject& catObject = scene.CreateObject("cat");
        catObject.SetTag("Player");
        // Weaving keeps this y: the cat holds its height and the rooms scroll past it.
        catObject.transform().SetLocalPosition({0, -2.5f, 0});
        catObject.AddComponent<platform::CircleCollider>(0.25f).SetMoving(true);
        auto& cat = catObject.AddComponent<DemoCat>();
        cat.narrator = &narrator;
        cat.Weave();

        // All five pointers must be set before the driver runs, since the routine and the late
        // update use them unchecked.
        auto& director = scene.CreateObject("director").AddComponent<Director>();
        director.narrator = &narrator;
        director.states = &states;
        director.pool = &pool;
        director.gc = &gc;
        director.cat = &cat;

        platform::FixedStepClock clock(1.0 / 60.0);
        platform::FrameDriver driver(scene, clock);
        if (renderer != nullptr)
            driver.AddHook(platform::FramePhase::Render,
                           [renderer, &scene] { renderer->RenderFrame(scene); });
        if (audio != nullptr)
            audio->AttachTo(driver);
        driver.RunFor(seconds);
        // The figures are read inside the block, while the scene still exists to be counted.
        summary.frames = Time::FrameCount();
        summary.simulatedSeconds = Time::RealTime();
        summary.liveObjects = scene.ObjectCount();
        // The engine is reached globally and its callbacks hold bare pointers to the cat and the
        // director, so both are cancelled before the block ends and destroys the scene.
        platform::TweenEngine::Main().Cancel(&catObject.transform());
        platform::TweenEngine::Main().Cancel(&director);
        platform::ObjectPool::SetCurrent(nullptr);
    }
    platform::Input::Install(nullptr);
    // Counted after the block, so errors logged while the scene is torn down are included.
    summary.errors = platform::Log::Count(platform::LogLevel::Error) - errorsBefore;
    return summary;
}

}  // namespace game::demo
