/*
 * Assembles the main scene in one pass and returns a struct of pointers into the caller's scene.
 * Pool templates are registered first, then come the camera, the controller with its state
 * objects, and the cat, which is placed through the camera and wired to the controller. Progress,
 * screens, looks, laser and sound are attached to those afterwards. The cat and the controller
 * stay inactive until their own settings are in. The pool is warmed near the end, and the
 * top-level state machine is added last, once the parts its states work with exist.
 */
#include "scene/main/MainScene.h"

#include <string>
#include <vector>

#include "analytics/AnalyticsProxy.h"
#include "audio/Playlist.h"
#include "cat/BoomController.h"
#include "cat/CatController.h"
#include "cat/CatHitEffect.h"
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
#include "scene/main/DressingParts.h"
#include "scene/main/FeedbackParts.h"
#include "scene/main/FurnitureRecipes.h"
#include "scene/main/LaserParts.h"
#include "scene/main/PickupRecipes.h"
#include "scene/main/PoolWarmup.h"
#include "scene/main/ProgressParts.h"
#include "scene/main/SoundRecipes.h"
#include "scene/screens/RunScreens.h"
#include "scene/screens/StorePreview.h"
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

// Takes the first two values of a content list as a size. A list with fewer than two gives the
// whole fallback; a lone value is not mixed with it.
Vec2 Size2(const std::vector<float>& v, Vec2 fallback) {
    return v.size() >= 2 ? Vec2{v[0], v[1]} : fallback;
}

// A state object: created inactive, so nothing of it runs until its machine enters it.
GameObject& State(GameObject& parent, const char* name) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.SetActive(false);
    return o;
}

// Builds the cat at height y. Body, head and eyes share the bodyRotation child, so turning that
// one object turns all three. out.controller and out.camera must be set already, since both are
// dereferenced here; out.doorTrigger is filled in on the way.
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
    // With the fallback body height of 0.26 the neck is at 0.0572.
    auto& head = sprite(turning, "head", c.headSprite, Size2(c.headSize, {0.12f, 0.12f}));
    head.transform().SetLocalPosition(neck);
    auto& eyes = sprite(turning, "eyes", c.eyesSprite, Size2(c.headSize, {0.12f, 0.12f}));
    eyes.transform().SetLocalPosition(neck);
    // The eyes sit exactly over the head at the same size and start hidden; the cat gets their
    // renderer as eyeEffects.
    eyes.SetEnabled(false);

    auto& cat = catObject.AddComponent<CatController>();
    // Needs the CatController to exist, because the animator is handed to it inside.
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
    AddFeedbackParts(catObject, cat, out);
    catObject.SetActive(true);
    return cat;
}

// The rooms and decorations a run needs, built up front (furniture, pickups and the cat's
// effects warm their own).
void WarmPool(platform::ObjectPool& pool, const content::GameContent& content) {
    // Four copies of each room template and six of each decoration, so three room templates give
    // twelve rooms. The copies go by template name, so registration has to come before this.
    for (const auto& t : content.rooms.templates)
        WarmCopies(pool, t.name, kPrewarmedRooms);
    for (const auto& d : content.rooms.decorations)
        WarmCopies(pool, d.name, kPrewarmedDecorations);
}

}  // namespace

// Puts one animator on the body and one on the head, tied together by a UnitAnimator on the body's
// object. A missing body or head set leaves that part without an animator, yet the unit is still
// made and given to the cat. Null comes back only when the content has no cat animations, and then
// the cat is left untouched.
UnitAnimator* AnimateCat(const content::GameContent& content, platform::SpriteRenderer& body,
                         platform::SpriteRenderer& head, CatController& cat) {
    if (!content.catAnimations)
        return nullptr;
    std::vector<std::string> errors;
    const auto sets = content::CatAnimations::FromDocument(
        *content.catAnimations, content::CatAnimations::SceneSprites(), errors);
    // Errors do not stop the build; it carries on with whichever sets came back.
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
    return &unit;
}

// Later steps read what earlier ones stored in out, so moving one can hand another a null pointer:
// BuildCat dereferences the controller and the camera, and BuildLaserParts does nothing when the
// cat is missing.
MainScene BuildMainScene(platform::Scene& scene, platform::ObjectPool& pool,
                         const content::GameContent& content, bool loadPlayerData) {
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
    // Needs four colour values; a shorter list keeps the camera's own background.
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
    // Fewer than three values leave the controller's own start value in place.
    if (run.fogOfWarLerpStart.size() >= 3)
        gc.fogOfWarLerpStart = {run.fogOfWarLerpStart[0], run.fogOfWarLerpStart[1],
                                run.fogOfWarLerpStart[2]};
    controllerObject.AddComponent<Playlist>();
    // Runs while the controller's object is still inactive, so progress is prepared before the
    // controller is switched on. The animations pointer is null when the content has none.
    out.progress = PrepareProgress(content.progress, content.catAnimations.get(), gc);
    controllerObject.SetActive(true);
    out.controller = &gc;

    GameObject& menuState = State(controllerObject, "Menu");
    GameObject& playingState = State(controllerObject, "Playing");
    // Idle and Running are children of Playing, because the second state machine sits on Playing's
    // object and switches between them.
    GameObject& idleState = State(playingState, "Idle");
    GameObject& runningState = State(playingState, "Running");
    GameObject& pauseState = State(controllerObject, "Pause");
    GameObject& gameOverState = State(controllerObject, "GameOver");

    // Turns the cat's screen height from the content into a world height, so the camera's position
    // and size have to be set before this. Only y is kept from the result.
    const float catY = camera.ViewportToWorldPoint({0.5f, run.cat.screenY, 0}).y;
    out.cat = &BuildCat(scene, content, out.players, catY, out);
    BuildProgressParts(scene, content.progress, gc, pauseState, out.progress);
    BuildRunScreens(scene, content, out, menuState, idleState, runningState, pauseState,
                    gameOverState, playingState);
    ConnectFeedbackParts(out);
    DressCat(*out.cat, out.progress);
    if (auto* boom = out.cat->gameObject().GetComponentInChildren<BoomController>(true))
        DressBoom(*boom, out.progress, content.catAnimations.get());
    screens::BuildStorePreview(scene, content, out.progress.items);
    AddFlowers(*out.cat, out.progress.items, content.dressing);
    BuildLaserParts(out, content);

    BuildSound(scene, out);
    // Sits on Playing's object, which is still inactive, so Idle waits until the top-level machine
    // enters Playing.
    out.playingStates = &playingState.AddComponent<platform::StateMachine>("Idle");
    // The crossing counter is process-wide: a scene built after another one's run must warm
    // its rooms as the first scene did, or its random draws (and so its run) would differ.
    EnemyCrossing::ResetCounters();
    WarmPool(pool, content);
    WarmFurniture(pool, content);
    WarmPickups(pool, content, out.cat->gameObject().GetComponentInChildren<CatHitEffect>(true));
    // Reset after the warm-up, so rooms built only to fill the pool do not count toward a run.
    out.tally->roomsSpawned = 0;

    out.online = BuildOnlineParts(scene, out);
    if (loadPlayerData)
        LoadPlayerData(out.progress);
    // Added last because its object is already active: from here on Menu can be entered, and the
    // parts above are in place for it.
    out.states = &controllerObject.AddComponent<platform::StateMachine>("Menu");
    return out;
}

}  // namespace game::scene
