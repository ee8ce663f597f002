#include "scene/main/MainScene.h"

#include <string>
#include <vector>

#include "analytics/AnalyticsProxy.h"
#include "audio/Playlist.h"
#include "cat/CatController.h"
#include "cat/EnemyCrossing.h"
#include "cat/UnitAnimator.h"
#include "core/GameBus.h"
#include "core/GameController.h"
#include "core/GameOverStateLogic.h"
#include "core/IdleStateLogic.h"
#include "core/PauseStateLogic.h"
#include "core/PlayingStateLogic.h"
#include "core/RunningStateLogic.h"
#include "platform/anim/Animator.h"
#include "platform/i18n/Localization.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/state/StateMachine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "scene/SpriteLookup.h"
#include "scene/content/CatAnimations.h"
#include "scene/content/GameContent.h"
#include "scene/main/CatHealthParts.h"
#include "scene/main/FurnitureRecipes.h"
#include "scene/main/GuiStandIn.h"
#include "scene/main/LaserParts.h"
#include "scene/main/MenuStandIn.h"
#include "scene/main/PickupRecipes.h"
#include "scene/main/ProgressParts.h"
#include "scene/main/SoundRecipes.h"
#include "world/DoorPassed.h"
#include "world/SequenceDebug.h"

namespace game::scene {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// More than a run ever has of one kind at once (about 20 copies in all after an hour).
constexpr std::size_t kPrewarmedRooms = 4;
constexpr std::size_t kPrewarmedDecorations = 6;

platform::FloatCurve Curve(const std::vector<content::RunSettingsFile::Key>& keys) {
    platform::FloatCurve curve;
    for (const auto& k : keys)
        curve.AddKey({k.time, k.value, k.inTangent, k.outTangent});
    return curve;
}

Vec2 Size2(const std::vector<float>& v, Vec2 fallback) {
    return v.size() >= 2 ? Vec2{v[0], v[1]} : fallback;
}

// A state object: created inactive, so nothing of it runs until its machine enters it.
GameObject& State(GameObject& parent, const char* name) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.SetActive(false);
    return o;
}

GameObject& UiObject(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                     Vec2 size) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<platform::RectTransform>().SetFixed(anchor, position, size);
    return o;
}

// White text of a phrase (none for an empty one) on a UI object.
platform::Text& PhraseText(GameObject& o, std::string_view phrase) {
    auto& text = o.AddComponent<platform::Text>();
    text.SetText(phrase.empty() ? std::string() : platform::Localization::Current().Phrase(phrase));
    text.SetColor(platform::Color::White());
    return text;
}

platform::Text& Label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                      std::string_view phrase) {
    return PhraseText(UiObject(parent, name, anchor, position, {420, 60}), phrase);
}

// A label on a dark plate, readable over any floor (the plate goes with the text's object).
platform::Text& PlatedLabel(GameObject& parent, const std::string& name, Vec2 anchor,
                            std::string_view phrase) {
    GameObject& o = UiObject(parent, name, anchor, {}, {320, 64});
    o.AddComponent<platform::UiImage>().color = {0.08f, 0.08f, 0.12f, 0.7f};
    return PhraseText(o, phrase);
}

platform::Button& MakeButton(GameObject& parent, const std::string& name, Vec2 anchor,
                             Vec2 position, Vec2 size, std::string_view phrase) {
    GameObject& o = UiObject(parent, name, anchor, position, size);
    auto& image = o.AddComponent<platform::UiImage>();
    image.sprite = FindSprite("UI/btn_green_normal");
    if (!image.sprite)
        image.color = {0.2f, 0.2f, 0.25f, 0.85f};  // no art loaded (headless): a plain panel
    auto& button = o.AddComponent<platform::Button>();
    Label(o, name + " label", {0.5f, 0.5f}, {}, phrase);
    return button;
}

// The body's animator drives the unit's "state"; the head's follows it.
void AnimateCat(const content::GameContent& content, platform::SpriteRenderer& body,
                platform::SpriteRenderer& head, CatController& cat) {
    if (!content.catAnimations)
        return;
    std::vector<std::string> errors;
    const auto sets = content::CatAnimations::FromDocument(
        *content.catAnimations, content::CatAnimations::SceneSprites(), errors);
    for (const std::string& e : errors)
        platform::Log::Error("Cat animations: " + e);
    auto& unit = body.gameObject().AddComponent<UnitAnimator>();
    if (sets.body) {
        auto& a = body.gameObject().AddComponent<platform::Animator>();
        a.SetAnimationSet(sets.body);
        unit.main = platform::Handle<platform::Animator>(&a);
    }
    if (sets.head) {
        auto& a = head.gameObject().AddComponent<platform::Animator>();
        a.SetAnimationSet(sets.head);
        unit.followers.emplace_back(&a);
    }
    cat.SetAnimator(&unit);
}

CatController& BuildCat(platform::Scene& scene, const content::GameContent& content,
                        const std::shared_ptr<PlayersDB>& players, float y, MainScene& out) {
    const auto& run = content.run;
    const auto& c = run.cat;
    GameObject& catObject = scene.CreateObject("Cat");
    catObject.SetActive(false);  // the parts are wired before anything runs
    catObject.SetTag("Player");
    catObject.transform().SetPosition({0, y, 0});

    auto sprite = [&](GameObject& parent, const char* name, std::string_view picture,
                      Vec2 size) -> platform::SpriteRenderer& {
        GameObject& o = scene.CreateObject(name, &parent);
        auto& sr = o.AddComponent<platform::SpriteRenderer>();
        sr.SetSprite(FindSprite(picture));
        sr.SetSize(size);
        return sr;
    };
    // The shadow is drawn in the body's frame, a little down and to the right of it.
    auto& shadow = sprite(catObject, "shadow", c.shadowSprite, Size2(c.shadowSize, {0.18f, 0.26f}));
    shadow.transform().SetLocalPosition({0.012f, -0.018f, 0});
    GameObject& turning = scene.CreateObject("bodyRotation", &catObject);
    const Vec2 bodySize = Size2(c.bodySize, {0.18f, 0.26f});
    auto& body = sprite(turning, "body", c.bodySprite, bodySize);
    // The head pivots at the neck, which the body's art puts at 22% of its height above the
    // body's pivot.
    const Vec3 neck{0, bodySize.y * 0.22f, 0};
    auto& head = sprite(turning, "head", c.headSprite, Size2(c.headSize, {0.12f, 0.12f}));
    head.transform().SetLocalPosition(neck);
    auto& eyes = sprite(turning, "eyes", c.eyesSprite, Size2(c.headSize, {0.12f, 0.12f}));
    eyes.transform().SetLocalPosition(neck);
    eyes.SetEnabled(false);

    auto& cat = catObject.AddComponent<CatController>();
    AnimateCat(content, body, head, cat);
    cat.playersDB = players;
    cat.body = &body;
    cat.head = &head;
    cat.eyeEffects = &eyes;
    cat.bodyRotatioTransform = &turning;
    cat.trailKeepDistance = c.trailKeepDistance;

    GameObject& trigger = scene.CreateObject("doorTrigger", &catObject);
    auto& doorCircle = trigger.AddComponent<platform::CircleCollider>(c.doorTriggerRadius);
    doorCircle.SetTrigger(true);
    doorCircle.SetMoving(true);
    auto& doors = trigger.AddComponent<DoorPassed>();
    doors.body = &body;
    doors.head = &head;
    doors.shadow = &shadow;
    doors.depthShift = c.depthShift;
    doors.cameraDamp = Curve(run.cameraDamp);
    out.doorTrigger = &doors;

    // The circles the cat's health and its fatal hit listen on.
    for (const auto& [name, radius] :
         {std::pair{"health", c.healthRadius}, std::pair{"hit", c.hitRadius}}) {
        GameObject& o = scene.CreateObject(name, &catObject);
        auto& circle = o.AddComponent<platform::CircleCollider>(radius);
        circle.SetTrigger(true);
        circle.SetMoving(true);
    }
    AddCatHealthParts(catObject, cat, *out.controller, *out.camera, content);
    AddBonusCollector(catObject, content);
    catObject.SetActive(true);
    return cat;
}

void BuildScreens(platform::Scene& scene, const content::GameContent& content, MainScene& out,
                  GameObject& menuState, GameObject& idleState, GameObject& runningState,
                  GameObject& pauseState, GameObject& gameOverState, GameObject& playingState) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<platform::Canvas>();
    scene.CreateObject("EventSystem").AddComponent<platform::UiEventSystem>();

    // Menu.
    GameObject& menuScreen = UiObject(canvasObject, "MenuScreen", {0.5f, 0.5f}, {}, {540, 960});
    Label(menuScreen, "Title", {0.5f, 0.7f}, {}, "menu_title");
    out.playButton =
        &MakeButton(menuScreen, "PlayButton", {0.5f, 0.4f}, {}, {260, 90}, "menu_play");
    menuScreen.SetActive(false);
    auto& menu = menuState.AddComponent<MenuStandIn>();
    menu.menuScreenVisuals = &menuScreen;
    menu.playersDB = out.players;
    out.menu = &menu;
    const platform::Handle<MenuStandIn> menuHandle(&menu);
    out.playButton->onClick.Bind("MenuStandIn.OnPlay", [menuHandle] {
        if (MenuStandIn* m = menuHandle.Get())
            m->OnPlay();
    });

    // The run screen: the pause button and the "tap to start" line.
    GameObject& playingScreen =
        UiObject(canvasObject, "PlayingScreen", {0.5f, 0.5f}, {}, {540, 960});
    out.pauseButton =
        &MakeButton(playingScreen, "PauseButton", {1.0f, 1.0f}, {-60, -60}, {80, 80}, "run_pause");
    out.countdownText =
        &PlatedLabel(playingScreen, "CountdownText", {0.5f, 0.55f}, "run_tap_to_start");
    out.countdownText->gameObject().SetActive(false);
    playingScreen.SetActive(false);
    auto& playing = playingState.AddComponent<PlayingStateLogic>();
    playing.playingScreenVisuals = &playingScreen;
    playing.escapeState = "Pause";  // Escape and back toggle the pause screen
    out.playing = &playing;
    const platform::Handle<PlayingStateLogic> playingHandle(&playing);
    out.pauseButton->onClick.Bind("PlayingStateLogic.OnPauseMenu", [playingHandle] {
        if (PlayingStateLogic* p = playingHandle.Get())
            p->OnPauseMenu();
    });

    auto& idle = idleState.AddComponent<IdleStateLogic>();
    idle.playersDB = out.players;
    idle.countdownText = out.countdownText;
    out.idle = &idle;
    auto& running = runningState.AddComponent<RunningStateLogic>();
    running.playersDB = out.players;
    out.running = &running;

    // Where the room programme stands, for the developer panel to show.
    platform::Text& sequenceLabel =
        Label(canvasObject, "SequenceDebug", {0.0f, 1.0f}, {120, -40}, "");
    sequenceLabel.gameObject().AddComponent<SequenceDebug>().game = out.controller;
    sequenceLabel.gameObject().SetActive(false);

    // Pause.
    GameObject& pauseScreen = UiObject(canvasObject, "PauseScreen", {0.5f, 0.5f}, {}, {540, 960});
    pauseScreen.AddComponent<platform::UiImage>().color = {0.0f, 0.0f, 0.0f, 0.5f};  // the run dims
    Label(pauseScreen, "PausedText", {0.5f, 0.65f}, {}, "pause_title");
    out.resumeButton =
        &MakeButton(pauseScreen, "ResumeButton", {0.5f, 0.45f}, {}, {260, 90}, "pause_resume");
    pauseScreen.SetActive(false);
    auto& pause = pauseState.AddComponent<PauseStateLogic>();
    pause.menuScreenVisuals = &pauseScreen;
    pause.playersDB = out.players;
    out.pause = &pause;
    const platform::Handle<PauseStateLogic> pauseHandle(&pause);
    out.resumeButton->onClick.Bind("PauseStateLogic.OnResume", [pauseHandle] {
        if (PauseStateLogic* p = pauseHandle.Get())
            p->OnResume();
    });

    // Game over.
    GameObject& panel = UiObject(canvasObject, "GameOverPanel", {0.5f, 0.5f}, {}, {540, 960});
    GameObject& window = UiObject(panel, "Window", {0.5f, 0.5f}, {}, {0, 0});
    window.AddComponent<platform::UiImage>().color = {0.1f, 0.1f, 0.15f, 0.9f};
    auto& over = gameOverState.AddComponent<GameOverStateLogic>();
    over.panel = &panel;
    over.window = window.GetComponent<platform::RectTransform>();
    over.openSize = Size2(content.run.gameOverWindow, {440, 520});
    over.coins = &Label(window, "Coins", {0.5f, 0.75f}, {}, "");
    over.coinsPlus = &Label(window, "CoinsPlus", {0.5f, 0.65f}, {}, "");
    over.score = &Label(window, "Score", {0.5f, 0.45f}, {}, "");
    over.catpetitive_text =
        &Label(window, "Competitive", {0.5f, 0.25f}, {}, "gameover_competitive").gameObject();
    over.easy_text = &Label(window, "Easy", {0.5f, 0.25f}, {}, "gameover_easy").gameObject();
    over.newhighscore_text =
        &Label(window, "NewHighScore", {0.5f, 0.25f}, {}, "gameover_new_record").gameObject();
    over.playersDB = out.players;
    panel.SetActive(false);
    out.gameOver = &over;
}

// Builds the copies a run needs up front and uses each once (spawned far away and given
// back at once), so no frame of a run stops to build a room or set one up for the first time.
void WarmPool(platform::ObjectPool& pool, const content::GameContent& content) {
    const auto warm = [&pool](const std::string& name, std::size_t count) {
        std::vector<platform::Handle<GameObject>> copies;
        for (std::size_t i = 0; i < count; ++i)
            copies.emplace_back(pool.Spawn(name, {-1000.0f, -1000.0f, 0.0f}));
        for (const auto& copy : copies) {
            if (GameObject* o = copy.Get())
                pool.Despawn(*o);
        }
    };
    for (const auto& t : content.rooms.templates)
        warm(t.name, kPrewarmedRooms);
    for (const auto& d : content.rooms.decorations)
        warm(d.name, kPrewarmedDecorations);
}

}  // namespace

MainScene BuildMainScene(platform::Scene& scene, platform::ObjectPool& pool,
                         const content::GameContent& content) {
    MainScene out;
    out.players = std::make_shared<PlayersDB>();
    out.tally = std::make_shared<RunTally>();
    RegisterRoomTemplates(pool, content, out.tally);
    RegisterFurnitureTemplates(pool, content);
    RegisterCatHealthTemplates(pool, content);
    RegisterPickupTemplates(pool, content);
    const auto& run = content.run;

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetOrthographicSize(run.camera.orthographicSize);
    if (run.camera.background.size() >= 4) {
        const auto& b = run.camera.background;
        camera.SetBackgroundColor({b[0], b[1], b[2], b[3]});
    }
    out.camera = &camera;
    AddHitFlashFilter(cameraObject);

    GameObject& analyticsObject = scene.CreateObject("AnalyticsProxy");
    out.analytics = &analyticsObject.AddComponent<AnalyticsProxy>();

    GameObject& controllerObject = scene.CreateObject("GameController");
    controllerObject.SetTag("GameController");
    controllerObject.SetActive(false);  // settings first, then the creation step
    auto& gc = controllerObject.AddComponent<GameController>();
    gc.speedup = Curve(run.speedup);
    gc.roomsAndDoorsSequence = content.blocks;
    gc.defaultLootSequence = content.defaultLoot;
    gc.analyticsProxy = out.analytics;
    if (run.fogOfWarLerpStart.size() >= 3)
        gc.fogOfWarLerpStart = {run.fogOfWarLerpStart[0], run.fogOfWarLerpStart[1],
                                run.fogOfWarLerpStart[2]};
    controllerObject.AddComponent<Playlist>();
    out.progress = PrepareProgress(content.progress, content.catAnimations.get(), gc);
    controllerObject.SetActive(true);
    out.controller = &gc;

    GameObject& menuState = State(controllerObject, "Menu");
    GameObject& playingState = State(controllerObject, "Playing");
    GameObject& idleState = State(playingState, "Idle");
    GameObject& runningState = State(playingState, "Running");
    GameObject& pauseState = State(controllerObject, "Pause");
    GameObject& gameOverState = State(controllerObject, "GameOver");

    const float catY = camera.ViewportToWorldPoint({0.5f, run.cat.screenY, 0}).y;
    out.cat = &BuildCat(scene, content, out.players, catY, out);
    BuildScreens(scene, content, out, menuState, idleState, runningState, pauseState, gameOverState,
                 playingState);
    BuildProgressParts(scene, content.progress, gc, pauseState, out.progress);
    DressCat(*out.cat, out.progress);
    BuildLaserParts(out, content);
    BuildGuiStandIn(out);

    BuildSound(scene, out);
    out.playingStates = &playingState.AddComponent<platform::StateMachine>("Idle");
    // The crossing counter is process-wide: a scene built after another one's run must warm
    // its rooms as the first scene did, or its random draws (and so its run) would differ.
    EnemyCrossing::ResetCounters();
    WarmPool(pool, content);
    WarmFurniture(pool, content);
    WarmPickups(pool, content);
    out.tally->roomsSpawned = 0;

    out.online = BuildOnlineParts(scene, out);
    LoadPlayerData(out.progress);
    out.states = &controllerObject.AddComponent<platform::StateMachine>("Menu");
    return out;
}

}  // namespace game::scene
