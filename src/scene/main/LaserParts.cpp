/*
 * Builds the laser for an existing cat: a dot held a set distance ahead of it, a chain of trail
 * sprites chasing the dot, and a follower on the cat's turning part. Distances, sizes, the
 * acceleration curve and the trail length come from the content's laser settings. The one
 * controller made here is then shared with the idle and running states; a state that is still null
 * at that point goes without it.
 */
#include "scene/main/LaserParts.h"

#include <string>

#include "cat/CatController.h"
#include "cat/LaserFollower.h"
#include "cat/LaserLineController.h"
#include "cat/LaserTrail.h"
#include "core/IdleStateLogic.h"
#include "core/RunningStateLogic.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SpriteLookup.h"
#include "scene/content/GameContent.h"
#include "scene/main/MainScene.h"

namespace game::scene {

namespace {
// Above every room: room depths count down from just below this.
constexpr std::int32_t kDotOrder = 2147483600;
}  // namespace

void BuildLaserParts(MainScene& out, const content::GameContent& content) {
    CatController* cat = out.cat;
    if (cat == nullptr)
        return;
    const auto& l = content.pickups.laser;
    platform::GameObject& catObject = cat->gameObject();
    platform::Scene& scene = catObject.scene();

    platform::GameObject& laserObject = scene.CreateObject("laser", &catObject);
    laserObject.SetActive(false);
    laserObject.transform().SetLocalPosition({0.0f, l.distance, 0.0f});
    platform::GameObject& dot = scene.CreateObject("dot", &laserObject);
    auto& dotPicture = dot.AddComponent<platform::SpriteRenderer>();
    dotPicture.SetSprite(FindSprite("Effects/laser_dot_0"));
    dotPicture.SetSize({l.dotSize, l.dotSize});
    dotPicture.SetSortingOrder(kDotOrder);
    auto& laser = laserObject.AddComponent<LaserLineController>();
    laser.cat = cat;
    laser.sprite = &dot;
    laser.roomWallOffset = l.roomWallOffset;
    // Spreads the keys evenly over times 0 to 2: five values land at 0, 0.5, 1, 1.5 and 2. A
    // single value would make the divisor zero, so 1 is used instead and its key sits at 0.
    for (std::size_t i = 0; i < l.curve.size(); ++i)
        laser.accelerationCurve.AddKey(
            {static_cast<float>(i) * 2.0f /
                 static_cast<float>(l.curve.size() > 1 ? l.curve.size() - 1 : 1),
             l.curve[i], 0.0f, 0.0f});

    // The first trail sprite follows the dot, each later one the sprite made just before it.
    platform::GameObject* followed = &dot;
    for (int i = 0; i < l.trail; ++i) {
        platform::GameObject& t = scene.CreateObject("laserTrail_" + std::to_string(i));
        t.transform().SetPosition(dot.transform().Position());
        auto& sr = t.AddComponent<platform::SpriteRenderer>();
        sr.SetSprite(FindSprite("Effects/laser_dot_2"));
        // With a trail of 3, fade is 0.75, 0.5 and 0.25, which gives sizes of 0.875, 0.75 and
        // 0.625 of trailSize and opacities of 0.6, 0.4 and 0.2. Dividing by trail + 1 keeps the
        // last sprite's fade above zero.
        const float fade = 1.0f - static_cast<float>(i + 1) / static_cast<float>(l.trail + 1);
        sr.SetSize({l.trailSize * (0.5f + 0.5f * fade), l.trailSize * (0.5f + 0.5f * fade)});
        sr.SetColor({1.0f, 1.0f, 1.0f, 0.8f * fade});
        sr.SetSortingOrder(kDotOrder - 1 - i);
        auto& trail = t.AddComponent<LaserTrail>();
        trail.follow = followed;
        trail.acceleration = l.trailAcceleration;
        trail.copyLayer = false;  // under the dot, each one under the one before
        laser.trail.emplace_back(&sr);
        followed = &t;
    }
    laserObject.SetActive(true);

    // The body turns toward the dot, the head a little faster.
    if (platform::GameObject* turning = cat->bodyRotatioTransform.Get()) {
        auto& follower = turning->AddComponent<LaserFollower>();
        follower.cat = cat;
        follower.SetLaser(&dot);
        if (platform::SpriteRenderer* h = cat->head.Get())
            follower.head = &h->gameObject();
        // Finds the shadow by the name BuildCat gives it; under another name the follower would
        // simply get no shadow.
        if (platform::GameObject* shadowObject = [&]() -> platform::GameObject* {
                for (platform::Transform* child : catObject.transform().Children()) {
                    if (child->gameObject().Name() == "shadow")
                        return &child->gameObject();
                }
                return nullptr;
            }()) {
            follower.shadow = shadowObject->GetComponent<platform::SpriteRenderer>();
            // Running and idle both get the offset the shadow has at this moment, so it must be
            // placed before this call.
            follower.shadowRunningIndent = shadowObject->transform().LocalPosition();
            follower.shadowIdleIndent = shadowObject->transform().LocalPosition();
        }
        follower.animator = InterfaceRef<IUnitAnimator>::InChildren(catObject);
        follower.bodyAngle = l.bodyAngle;
        follower.headAngle = l.headAngle;
    }
    if (out.idle != nullptr)
        out.idle->laser = &laser;
    if (out.running != nullptr)
        out.running->laser = &laser;
    laser.SetActive(false);
}

}  // namespace game::scene
