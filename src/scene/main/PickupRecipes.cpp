/*
 * Turns the pickup records of the content into builders that assemble a copy's objects and
 * components, and registers one with the object pool under each record's name. Records of kind
 * "dog" go through BuildDog and all others through BuildPickup; both fill the fields that
 * consumables share through Common. WarmPickups spawns by the same names, so the templates have to
 * be registered before it runs. AddBonusCollector stands apart from the pool and gives the cat the
 * trigger that goes with the pickups.
 */
#include "scene/main/PickupRecipes.h"
#include "scene/main/PoolWarmup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cat/DogController.h"
#include "cat/IUnitAnimator.h"
#include "cat/LaserFollower.h"
#include "cat/UnitAnimator.h"
#include "core/InterfaceRef.h"
#include "core/Pooleable.h"
#include "core/Scrollable.h"
#include "pickups/BonusCollector.h"
#include "pickups/BouncingBonus.h"
#include "pickups/BoxShell.h"
#include "pickups/CoinConsumale.h"
#include "pickups/Consumable.h"
#include "pickups/ConsumedHandler.h"
#include "pickups/DogConsumable.h"
#include "pickups/HealthConsumable.h"
#include "pickups/LootBoostConsumable.h"
#include "pickups/SpeedConsumable.h"
#include "platform/anim/Animator.h"
#include "platform/json/JsonReadResult.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SpriteLookup.h"
#include "scene/content/GameContent.h"
#include "world/StayOnScreen.h"

namespace game::scene {
namespace {

using content::PickupsFile;
using platform::GameObject;
using platform::Vec2;

// A run never has more of one pickup alive at once (coins come in rows of up to five).
constexpr std::size_t kWarmCoins = 8;
constexpr std::size_t kWarmOthers = 3;
// Rooms ahead of the cat that carry loot at once (the chain reaches a few rooms up), and a
// bound on what a content step may ask to be warmed per room.
constexpr std::size_t kRoomsWithLoot = 5;
// A step that asks for 20 counts as 8, so the loot programmes can warm at most 8 * 5 = 40 copies
// of one pickup.
constexpr int kMaxWarmPerRoom = 8;

// A list with fewer than two numbers gives 0.1 by 0.1 instead of an error, and numbers past the
// second are ignored.
Vec2 Size(const std::vector<float>& v) {
    return v.size() >= 2 ? Vec2{v[0], v[1]} : Vec2{0.1f, 0.1f};
}

// One frame is added per name, in order and whatever the lookup returns, so frame indexes used by
// clip events match the list passed in.
platform::AnimationClip Clip(std::string name, const std::vector<std::string>& frames, float fps,
                             bool loop) {
    platform::AnimationClip clip;
    clip.name = std::move(name);
    for (const std::string& f : frames)
        clip.frames.push_back(FindSprite(f));
    clip.fps = fps;
    clip.loop = loop;
    return clip;
}

// Counts from zero: "Effects/sparkle_" with 6 gives "Effects/sparkle_0" to "Effects/sparkle_5". A
// count of zero or less gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

// Errors are logged with `what` in front, so the log tells which pickup or breed they belong to.
// They don't stop the build: the caller gets whatever Create returned.
std::shared_ptr<const platform::AnimationSet> Build(platform::AnimationSetDefinition def,
                                                    std::string_view what) {
    platform::JsonReadResult errors;
    auto set = platform::AnimationSet::Create(std::move(def), errors);
    for (const std::string& e : errors.Errors())
        platform::Log::Error(std::string(what) + ": " + e);
    return set;
}

// "idle" shows the picture (spinning when it has frames); the trigger "consumed" plays the
// sparkle once and its end clears the picture (ConsumedHandler).
std::shared_ptr<const platform::AnimationSet> PickupAnimations(const PickupsFile::Pickup& p) {
    platform::AnimationSetDefinition def;
    def.defaultState = "idle";
    def.parameters.push_back({"consumed", platform::AnimatorParameterType::Trigger, 0});
    // A pickup without frames gets a loop of one picture, its sprite, so the idle clip has a frame
    // in either case.
    def.clips.push_back(Clip(
        "idle", p.frames.empty() ? std::vector<std::string>{p.sprite} : p.frames, 10.0f, true));
    platform::AnimationClip sparkle =
        Clip("consumed", Numbered("Effects/sparkle_", 6), 18.0f, false);
    // The event index is the frame count, 6, one past the last frame index 5, so it marks the end
    // of the clip and not the start of its last picture. At 18 frames a second that is a third of
    // a second in. The size has to be read before the clip is moved into `def`.
    sparkle.events.push_back(
        {static_cast<int>(sparkle.frames.size()), "ConsumedEvent", 0, 0.0f, {}});
    def.clips.push_back(std::move(sparkle));
    def.states.push_back({"idle", "idle", 1.0f});
    def.states.push_back({"consumed", "consumed", 1.0f});
    platform::AnimatorTransition toConsumed;
    // Leaving from any state means the trigger does not depend on what is playing. No transition
    // leads back to idle, so this set alone does not bring a consumed copy's picture back.
    toConsumed.from = platform::AnimatorTransition::kAnyState;
    toConsumed.to = "consumed";
    toConsumed.conditions.push_back({"consumed", platform::AnimatorConditionMode::Trigger, 0});
    def.transitions.push_back(std::move(toConsumed));
    return Build(std::move(def), p.name);
}

// The renderer returned sits on the new child, so callers reach that child through its
// gameObject() to add a bounce, an animator or a position.
platform::SpriteRenderer& Picture(GameObject& parent, const char* name, std::string_view sprite,
                                  Vec2 size) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    auto& sr = o.AddComponent<platform::SpriteRenderer>();
    sr.SetSprite(FindSprite(sprite));
    sr.SetSize(size);
    return sr;
}

// Fills what all kinds share. The icon is looked up only when the record names one; otherwise the
// component keeps the icon it was built with.
void Common(Consumable& c, const PickupsFile::Pickup& p) {
    c.amount = p.amount;
    c.duration = p.duration;
    c.audioClips = p.clips;
    if (!p.icon.empty())
        c.icon = FindSprite(p.icon);
}

// The root holds the trigger, the pooling and the consumable, while bobbing and animation go on
// the picture child, away from the object with the collider. The record's kind picks the
// consumable component.
void BuildPickup(GameObject& root, const PickupsFile::Pickup& p) {
    root.SetTag("Consumable");
    root.AddComponent<Pooleable>();
    root.AddComponent<Scrollable>().SetEnabled(false);
    root.AddComponent<platform::BoxCollider>(Size(p.collider)).SetTrigger(true);
    auto& picture = Picture(root, "picture", p.sprite, Size(p.size));
    // A bounce of zero or less means a still picture, and the component is left off altogether.
    if (p.bounce > 0.0f) {
        auto& bounce = picture.gameObject().AddComponent<BouncingBonus>();
        bounce.shift = {0.0f, p.bounce, 0.0f};
        bounce.period = p.bouncePeriod;
    }
    // A box returns before the animator is added, because an animator would draw its own clip on
    // the renderer the box is given here. The closed sprite is read back from the picture, so the
    // picture has to be made first.
    if (p.kind == "box") {
        auto& box = root.AddComponent<BoxShell>();
        Common(box, p);
        box.content = p.content;
        box.opened = FindSprite(p.opened);
        box.closed = picture.GetSprite();
        box.sr = &picture;
        return;
    }
    auto& animator = picture.gameObject().AddComponent<platform::Animator>();
    animator.SetAnimationSet(PickupAnimations(p));
    picture.gameObject().AddComponent<ConsumedHandler>();
    if (p.kind == "coin") {
        auto& coin = root.AddComponent<CoinConsumale>();
        Common(coin, p);
        auto& number = Picture(root, "number", "", Size(p.numberSize));
        // The number sits 0.8 of the picture's height above the root's origin: for a picture 0.5
        // high that is 0.4.
        number.transform().SetLocalPosition({0.0f, Size(p.size).y * 0.8f, 0.0f});
        number.SetSortingOrder(1);
        coin.numberPop = &number;
        // A coin by the outer wall of a fork still shows its "+N" whole.
        number.gameObject().AddComponent<StayOnScreen>();
        // Fills two slots at most, in content order. A shorter list leaves the remaining slots as
        // they were, and a third name is ignored.
        for (std::size_t i = 0; i < 2 && i < p.numbers.size(); ++i)
            coin.x1x2Coins[i] = FindSprite(p.numbers[i]);
    } else if (p.kind == "health") {
        Common(root.AddComponent<HealthConsumable>(), p);
    } else if (p.kind == "speed") {
        Common(root.AddComponent<SpeedConsumable>(), p);
    } else if (p.kind == "loot") {
        Common(root.AddComponent<LootBoostConsumable>(), p);
    }
}

// Built from the inside out, since each part is linked to one made before it: the unit animator to
// the animator, the controller and the follower to the unit animator, and the consumable to the
// controller. All these links stay within one copy.
void BuildDog(GameObject& root, const PickupsFile::Pickup& p) {
    root.SetTag("Consumable");
    root.AddComponent<Pooleable>();
    root.AddComponent<platform::CircleCollider>(p.wakeRadius).SetTrigger(true);
    GameObject& dogObject = root.scene().CreateObject("dog", &root);
    auto& body = Picture(dogObject, "body", p.sprite, Size(p.size));
    auto& animator = body.gameObject().AddComponent<platform::Animator>();
    animator.SetAnimationSet(DogAnimations(p.breed, 10.0f));
    auto& unit = body.gameObject().AddComponent<UnitAnimator>();
    unit.main = platform::Handle<platform::Animator>(&animator);
    auto& ctrl = dogObject.AddComponent<DogController>();
    ctrl.body = &body;
    ctrl.chaseDistance = p.chaseDistance;
    ctrl.SetAnimator(&unit);
    auto& follower = dogObject.AddComponent<LaserFollower>();
    follower.animator = &unit;
    auto& dog = root.AddComponent<DogConsumable>();
    Common(dog, p);
    dog.ctrl = &ctrl;
}

}  // namespace

// Sprite names come from the breed: "pug" would give "Dogs/pug_sleep_0" and "Dogs/pug_sleep_1".
// `fps` drives only the chase and cross clips; sleep keeps 2 frames a second, one full cycle per
// second. `first` has to name one of the three states added here.
std::shared_ptr<const platform::AnimationSet> DogAnimations(std::string_view breed, float fps,
                                                            std::string_view first) {
    const std::string prefix = "Dogs/" + std::string(breed);
    platform::AnimationSetDefinition def;
    def.defaultState = std::string(first);
    def.parameters.push_back({"state", platform::AnimatorParameterType::Int, 0});
    def.clips.push_back(Clip("sleep", Numbered(prefix + "_sleep_", 2), 2.0f, true));
    def.clips.push_back(Clip("chase", Numbered(prefix + "_chase_", 6), fps, true));
    def.clips.push_back(Clip("cross", Numbered(prefix + "_cross_", 6), fps, true));
    def.states.push_back({"catIdle", "sleep", 1.0f});
    def.states.push_back({"catRun", "chase", 1.0f});
    def.states.push_back({"cross", "cross", 1.0f});
    // A crossing dog only runs; a walking unit's "state" picks its picture.
    for (const auto& [value, state] : {std::pair{0, "catIdle"}, std::pair{1, "catRun"}}) {
        // With no transitions in the set, a change of "state" cannot pull a crossing dog out of
        // its clip.
        if (first == "cross")
            break;
        // Starting from any state makes the number alone decide: 0 leads to "catIdle" and 1 to
        // "catRun". Other values start no transition.
        platform::AnimatorTransition t;
        t.from = platform::AnimatorTransition::kAnyState;
        t.to = state;
        t.conditions.push_back({"state", platform::AnimatorConditionMode::Equals, value});
        def.transitions.push_back(std::move(t));
    }
    return Build(std::move(def), prefix);
}

void RegisterPickupTemplates(platform::ObjectPool& pool, const content::GameContent& content) {
    for (const PickupsFile::Pickup& p : content.pickups.pickups) {
        // The recipe keeps this address and not a copy of the record, so the content's pickup list
        // must not be resized or destroyed while a recipe can still run.
        const PickupsFile::Pickup* data = &p;
        if (p.kind == "dog") {
            pool.RegisterTemplate(p.name, [data](GameObject& root) { BuildDog(root, *data); });
        } else {
            pool.RegisterTemplate(p.name, [data](GameObject& root) { BuildPickup(root, *data); });
        }
    }
}

void WarmPickups(platform::ObjectPool& pool, const content::GameContent& content,
                 ICatHitEffect* catHit) {
    std::vector<Consumable*> consumables;
    const auto connect = [&](GameObject& copy) {
        if (catHit == nullptr)
            return;
        // The list is shared by all copies to save allocations, so it is emptied first; otherwise
        // consumables of earlier copies could be prepared again.
        consumables.clear();
        copy.GetComponentsInChildren(consumables, true);
        for (Consumable* c : consumables)
            c->PrepareCatHit(*catHit);
    };
    for (const PickupsFile::Pickup& p : content.pickups.pickups) {
        // As many as the rooms ahead can hold at once, so that a long run builds none: the
        // largest step of the loot programmes naming it, in each of those rooms.
        int most = 0;
        // Takes the largest single step and not the sum: steps of 2 and 5 naming the same pickup
        // count as 5.
        for (const auto& sequence : content.loot.sequences) {
            for (const auto& item : sequence.items) {
                if (std::find(item.lootPrefabs.begin(), item.lootPrefabs.end(), p.name) !=
                    item.lootPrefabs.end())
                    most = std::max(most, item.amount);
            }
        }
        // A largest step of 3 gives 3 * 5 = 15 copies. A coin with a step of 1 gives 5 and is
        // raised to 8 below, and a pickup that no step names falls back to 8 for coins or 3 for
        // the rest. `most` starts at 0 and only grows, so the cast to unsigned cannot wrap.
        const std::size_t byLoot =
            static_cast<std::size_t>(std::clamp(most, 0, kMaxWarmPerRoom)) * kRoomsWithLoot;
        WarmCopies(pool, p.name, std::max(byLoot, p.kind == "coin" ? kWarmCoins : kWarmOthers),
                   connect);
    }
}

void AddBonusCollector(GameObject& catObject, const content::GameContent& content) {
    GameObject& o = catObject.scene().CreateObject("bonusCollector", &catObject);
    auto& circle = o.AddComponent<platform::CircleCollider>(content.pickups.collectorRadius);
    circle.SetTrigger(true);
    // The animator search below starts at the cat, since this child carries nothing but the circle
    // and the collector.
    circle.SetMoving(true);
    o.AddComponent<BonusCollector>().catAnimator =
        InterfaceRef<IUnitAnimator>::InChildren(catObject);
}

}  // namespace game::scene
