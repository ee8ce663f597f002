/*
 * Hangs the health, hit, explosion and footprint components on an already built cat and points
 * them at each other, and registers the pooled marks and prints that they refer to by template
 * name. AddCatHealthParts looks up the parts it needs first and returns before adding anything if
 * one is absent. The sound source is settled before the explosion, health and footsteps, because
 * all three copy cat.audioSrc, and the hit effect exists before CatHP, which refers to it. Where
 * an animation set is missing, the object is still built, but without an Animator.
 */
#include "scene/main/CatHealthParts.h"
#include "scene/main/PoolWarmup.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "audio/OneShotSource.h"
#include "cat/BoomController.h"
#include "cat/CatController.h"
#include "cat/CatHP.h"
#include "cat/CatHitEffect.h"
#include "cat/Footsteps.h"
#include "core/GameController.h"
#include "core/Pooleable.h"
#include "effects/Blinkable.h"
#include "effects/Shakeable.h"
#include "effects/Step.h"
#include "platform/anim/AnimationSetLoader.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/Camera.h"
#include "platform/render/RetroTvFilter.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SpriteLookup.h"
#include "scene/content/CatAnimations.h"
#include "scene/content/GameContent.h"

namespace game::scene {
namespace {

using platform::GameObject;

// Effects draw over every room and the cat.
constexpr std::int32_t kEffectOrder = std::numeric_limits<std::int32_t>::max() - 1;
constexpr std::size_t kPrewarmedMarks = 4;
constexpr std::size_t kPrewarmedPrints = 24;

// Looks at direct children only and returns the first match. Null means no child has the name, and
// the caller has to check for it.
GameObject* Child(GameObject& parent, std::string_view name) {
    for (platform::Transform* t : parent.transform().Children())
        if (t->gameObject().Name() == name)
            return &t->gameObject();
    return nullptr;
}

// One of the extra sets of the cat's animation file; null (logged) when it has none.
std::shared_ptr<const platform::AnimationSet> ExtraSet(const content::GameContent& content,
                                                       const char* part) {
    if (!content.catAnimations)
        return nullptr;
    std::vector<std::string> errors;
    // Whatever Part puts in the list is logged below, and the set is returned either way, so
    // callers test the set itself for null.
    auto set = content::CatAnimations::Part(*content.catAnimations, part,
                                            content::CatAnimations::SceneSprites(), errors);
    for (const std::string& e : errors)
        platform::Log::Error(e);
    return set;
}

// The Pooleable sits on the root while the picture and its animator sit on a child, so the end of
// the animation has to be passed up through an event. Without a set the child gets only its
// renderer.
void BuildHitMark(GameObject& root, const std::shared_ptr<const platform::AnimationSet>& set) {
    auto& pooled = root.AddComponent<Pooleable>();
    GameObject& mark = root.scene().CreateObject("mark", &root);
    auto& sr = mark.AddComponent<platform::SpriteRenderer>();
    sr.SetSize({0.22f, 0.22f});
    sr.SetSortingOrder(kEffectOrder);
    if (!set)
        return;
    auto& animator = mark.AddComponent<platform::Animator>();
    animator.SetAnimationSet(set);
    // Unscaled time keeps the mark playing at normal speed even while the game's time scale is
    // lowered or zero.
    animator.SetUpdateMode(platform::TimeMode::Unscaled);
    // The callback holds a handle instead of the raw pointer and checks it on every call, so an
    // event that arrives after the Pooleable is gone does nothing.
    const platform::Handle<Pooleable> handle(&pooled);
    animator.RegisterAnimationEvent(
        "AnimationEnded",
        [handle] {
            if (Pooleable* p = handle.Get())
                p->AnimationEnded();
        },
        &pooled);
}

// Unlike the hit mark, the picture, the Pooleable and the Step all share the root, so there is no
// child to pass events up from.
void BuildFootprint(GameObject& root) {
    auto& sr = root.AddComponent<platform::SpriteRenderer>();
    sr.SetSprite(FindSprite("Effects/footprint_left"));
    sr.SetSize({0.04f, 0.05f});
    root.AddComponent<Pooleable>();
    root.AddComponent<Step>().initialColor = {1.0f, 1.0f, 1.0f, 1.0f};
}

// The default sequence wins. Otherwise it is the first one in the container's order whose
// BoxMode() is true, and null when there is none, which CatHP then receives as its
// mainLootSequence.
std::shared_ptr<LootSequence> MainLoot(const content::GameContent& content) {
    if (content.defaultLoot)
        return content.defaultLoot;
    for (const auto& [name, sequence] : content.lootSequences)
        if (sequence->BoxMode())
            return sequence;
    return nullptr;
}

}  // namespace

// Checks before adding, so a second call on the same camera object still leaves it with one
// filter.
void AddHitFlashFilter(GameObject& cameraObject) {
    if (cameraObject.GetComponent<platform::RetroTvFilter>() == nullptr)
        cameraObject.AddComponent<platform::RetroTvFilter>();
}

void RegisterCatHealthTemplates(platform::ObjectPool& pool, const content::GameContent& content) {
    // Loaded once and captured by the builder, so every hit mark shares one set and the builder
    // keeps it alive.
    auto marks = ExtraSet(content, "hitMark");
    pool.RegisterTemplate(kHitMarkTemplate,
                          [marks](GameObject& root) { BuildHitMark(root, marks); });
    pool.RegisterTemplate(kFootprintTemplate, [](GameObject& root) { BuildFootprint(root); });
    // Copies are requested by template name, so both registrations have to come before the
    // warming.
    WarmCopies(pool, kHitMarkTemplate, kPrewarmedMarks);
    WarmCopies(pool, kFootprintTemplate, kPrewarmedPrints);
}

void AddCatHealthParts(GameObject& catObject, CatController& cat, GameController& controller,
                       platform::Camera& camera, const content::GameContent& content) {
    GameObject* healthObject = Child(catObject, "health");
    GameObject* hitObject = Child(catObject, "hit");
    platform::SpriteRenderer* body = cat.body.Get();
    GameObject* turning = cat.bodyRotatioTransform.Get();
    if (healthObject == nullptr || hitObject == nullptr || body == nullptr || turning == nullptr) {
        platform::Log::Error("Cat: the health parts need its circles, body and turning part");
        return;
    }
    platform::Scene& scene = catObject.scene();

    // The cat's sounds: the direction switch, hits, steps and the explosion.
    if (!cat.audioSrc) {
        // A source the cat already has is kept as it is, and in that case nothing is preloaded
        // here.
        auto& sound = healthObject->AddComponent<OneShotSource>();
        sound.Preload({"hit_bump_1", "hit_bump_2", "hit_bump_3", "cat_step", "boom_classic"});
        cat.audioSrc = &sound;
    }

    // The explosion, drawn over everything where the fatal hit happened.
    GameObject& boomObject = scene.CreateObject("boom", &catObject);
    auto& boomPicture = boomObject.AddComponent<platform::SpriteRenderer>();
    boomPicture.SetSize({0.6f, 0.6f});
    // One above kEffectOrder, so the explosion also covers the hit marks.
    boomPicture.SetSortingOrder(std::numeric_limits<std::int32_t>::max());
    if (auto set = ExtraSet(content, "boom"))
        boomObject.AddComponent<platform::Animator>().SetAnimationSet(set);
    auto& boom = boomObject.AddComponent<BoomController>();
    boom.clips = {"boom_classic"};
    boom.body = &boomPicture;
    boom.audioSrc = cat.audioSrc;

    auto& hit = hitObject->AddComponent<CatHitEffect>();
    hit.outerCircle = healthObject->GetComponent<platform::CircleCollider>();
    hit._throwbackTarget = turning;
    hit.boomCtrl = &boom;
    hit.catAnimator = InterfaceRef<IUnitAnimator>::On(body->gameObject());

    auto& shake = healthObject->AddComponent<Shakeable>();
    // The component lives on the health circle, but its target is the body's object, so the circle
    // itself is not what shakes.
    shake.shakeTarget = &body->gameObject();
    auto& blink = healthObject->AddComponent<Blinkable>();
    blink.blinkCat = std::make_shared<platform::Material>("Sprites/Default", "blinkCat");
    blink.blinkCat->SetBlend(platform::BlendMode::Additive);

    auto& hp = healthObject->AddComponent<CatHP>();
    hp.gc = &controller;
    hp.catHit = &hit;
    hp.shakeable = &shake;
    hp.blinkable = &blink;
    hp.catAnimator = hit.catAnimator;
    hp.hitSound = {"hit_bump_1", "hit_bump_2", "hit_bump_3"};
    hp.audioSrc = cat.audioSrc;
    // This is the key registered by RegisterCatHealthTemplates, not an object, so the two must
    // keep using the same constant.
    hp.animHP = kHitMarkTemplate;
    hp.mainLootSequence = MainLoot(content);

    auto& steps = body->gameObject().AddComponent<Footsteps>();
    steps.step = kFootprintTemplate;
    // The sign of x also picks the field in the last line of the loop: -0.035 goes to leftPos and
    // 0.035 to rightPos.
    for (const auto& [name, x] : {std::pair{"pawLeft", -0.035f}, std::pair{"pawRight", 0.035f}}) {
        GameObject& paw = scene.CreateObject(name, &body->gameObject());
        // At the hind paws: prints under the body would fade before they came out from it.
        paw.transform().SetLocalPosition({x, -0.1f, 0.0f});
        (x < 0 ? steps.leftPos : steps.rightPos) = &paw;
    }
    steps.audioSrc = cat.audioSrc;
    steps.sound = "cat_step";
    steps.cam = &camera;

    // The cat is given the two components only once they are fully wired. After the early return
    // above, both fields stay as they were.
    cat.catHit = &hit;
    cat.catHP = &hp;
}

}  // namespace game::scene
