/*
 * Fades the sprites of an object according to where the cat stands. OnCreate collects the
 * renderers once, OnStart finds the cat if none was assigned, and OnUpdate turns the cat's offset
 * into a fade and writes the resulting alpha to the renderers that still exist.
 */
#include "world/Transparing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cat/CatController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/Material.h"

namespace game {

float Transparing::FadeFactor(float dx, float dy, float lerpStart) {
    if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > kSideReach)
        return 0.0f;
    if (!std::isfinite(lerpStart) || lerpStart <= 0.0f)
        return dy >= 0.0f ? 1.0f : 0.0f;
    // With lerpStart 0.6, a cat 0.3 below gives (0.6 - 0.3) / 0.6 = 0.5; above the object the
    // clamp holds 1.
    const float f = (lerpStart + dy) / lerpStart;
    return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f;
}

void Transparing::OnCreate() {
    renderers.clear();
    scratch.clear();
    if (gameObject().Tag() != "noTransparency")
        gameObject().GetComponents(scratch);
    for (platform::SpriteRenderer* sr : scratch) {
        renderers.emplace_back(sr);
        // Set once here (the pool builds furniture before the run), so fading allocates
        // nothing.
        sr->PropertyBlock().SetColor(platform::Material::kColor, platform::Color::White());
    }
}

void Transparing::OnStart() {
    if (!cat) {
        if (platform::GameObject* o = scene().FindWithTag("Player"))
            cat = o->GetComponent<CatController>();
    }
}

void Transparing::OnUpdate() {
    const CatController* c = cat.Get();
    // Without a cat the sprites keep the alpha last written.
    if (c == nullptr)
        return;
    const platform::Vec3 catPosition = c->transform().Position();
    const platform::Vec3 own = transform().Position();
    lerp = FadeFactor(catPosition.x - own.x, catPosition.y - own.y, lerpStart);
    // Runs from 1 down to kFadedAlpha: a lerp of 0.5 gives 0.75.
    const float alpha = 1.0f + (kFadedAlpha - 1.0f) * lerp;
    for (const auto& h : renderers)
        if (platform::SpriteRenderer* sr = h.Get())
            sr->PropertyBlock().SetColor(platform::Material::kColor, {1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace game
