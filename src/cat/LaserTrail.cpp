/*
 * Makes a sprite trail behind another object, which may itself be a trail, so several can form a
 * chain. Each late update eases toward the followed object, limits the gap, then copies rotation,
 * drawing order and visibility as configured. Clamp walks the chain through follow, so the chain
 * must end and never loop back on itself.
 */
#include "cat/LaserTrail.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"

namespace game {

void LaserTrail::OnCreate() {
    own = gameObject().GetComponent<platform::SpriteRenderer>();
    // Saved before SetActive can write an alpha of 0, since this is the value it restores when
    // shown again.
    if (const platform::SpriteRenderer* sr = own.Get())
        transparency = sr->GetColor().a;
    if (!gc) {
        if (platform::GameObject* o = scene().FindWithTag("GameController"))
            gc = o->GetComponent<GameController>();
    }
}

void LaserTrail::SetActive(bool value) {
    active = value;
    // Hiding works through alpha and leaves the renderer enabled. The tint is replaced by white
    // each time.
    if (platform::SpriteRenderer* sr = own.Get())
        sr->SetColor({1.0f, 1.0f, 1.0f, value ? transparency : 0.0f});
}

LaserTrail* LaserTrail::FollowedTrail() const {
    return followedTrail.On(follow.Get());
}

void LaserTrail::Clamp() {
    const platform::GameObject* f = follow.Get();
    // A zero maxDist means no limit, and it also stops the walk up the chain at this trail.
    if (f == nullptr || maxDist.Length() <= 0.0f)
        return;
    // The followed trail is settled first, because this one is then limited against its final
    // position.
    if (LaserTrail* before = FollowedTrail())
        before->Clamp();
    const platform::Vec3 to = f->transform().Position();
    platform::Vec3 p = transform().Position();
    // Each axis is limited separately: with maxDist (0.5, 0, 0) the trail may lag 0.5 in x but is
    // pinned to the followed object in y and z.
    p.x = std::clamp(p.x, to.x - std::abs(maxDist.x), to.x + std::abs(maxDist.x));
    p.y = std::clamp(p.y, to.y - std::abs(maxDist.y), to.y + std::abs(maxDist.y));
    p.z = std::clamp(p.z, to.z - std::abs(maxDist.z), to.z + std::abs(maxDist.z));
    transform().SetPosition(p);
}

void LaserTrail::OnLateUpdate() {
    platform::GameObject* f = follow.Get();
    if (f == nullptr)
        return;
    const float dt = platform::Time::UnscaledDeltaTime();
    GameController* controller = gc.Get();
    const platform::Vec3 scroll =
        controller != nullptr ? controller->ScrollSpeed() : platform::Vec3{};
    const platform::Vec3 target = f->transform().Position() + scroll * (dt / 2.0f) + wind * dt;
    const platform::Vec3 here = transform().Position();
    // With acceleration 10 and a 0.02 second frame the trail covers a fifth of the gap. The clamp
    // keeps a long frame from overshooting, and shift is added in full every frame whatever its
    // length.
    transform().SetPosition(
        platform::Vec3::Lerp(here, target, std::clamp(dt * acceleration, 0.0f, 1.0f)) + shift);
    Clamp();
    if (copyRotation)
        transform().SetRotation(f->transform().Rotation());
    LaserTrail* before = FollowedTrail();
    if (copyLayer) {
        const auto* followed = followedRenderer.On(f);
        if (platform::SpriteRenderer* sr = own.Get(); sr != nullptr && followed != nullptr)
            sr->SetSortingOrder(followed->SortingOrder() + 1);
    }
    // Visibility passes down the chain: a trail copies the one it follows, and the first in line
    // copies its object's active state.
    SetActive(before != nullptr ? before->Active() : f->ActiveInHierarchy());
}

}  // namespace game
