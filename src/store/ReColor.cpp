/*
 * Gives the sprite renderers under an object random palette colours. OnCreate walks the tree once
 * and stores each renderer with its starting colour; ReColorChildren then writes new colours
 * through the property blocks as often as it is called. Renderers added later are not covered.
 */
#include "store/ReColor.h"

#include <cstdint>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"

namespace game {
namespace {

platform::Color Times(platform::Color a, platform::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ReColor::OnCreate() {
    // Counts the components made so far, so each is seeded differently and they do not all draw
    // the same sequence.
    static std::uint64_t copies = 0;
    random.Seed(0x9e3779b97f4a7c15ULL + copies++);
    _renderers.clear();
    materialColors.clear();
    Collect(gameObject());
}

void ReColor::Collect(const platform::GameObject& object) {
    // Ends the whole branch: children of a tagged object are skipped even when their own tag
    // differs.
    if (object.Tag().find("Enemy") != std::string::npos)
        return;
    scratch.clear();
    object.GetComponents(scratch);
    for (platform::SpriteRenderer* sr : scratch) {
        _renderers.emplace_back(sr);
        const platform::Color own =
            sr->GetMaterial() ? sr->GetMaterial()->GetColor() : platform::Color::White();
        const platform::Color material =
            sr->PropertyBlock().GetColor(platform::Material::kColor, own);
        materialColors.push_back(material);
        // Set up front (the pool builds rooms before the run), so a recolouring allocates
        // nothing.
        sr->PropertyBlock().SetColor(platform::Material::kColor, material);
        sr->PropertyBlock().SetColor(kNewColor, platform::Color::White());
        sr->PropertyBlock().SetColor(kNewColor2, platform::Color::White());
    }
    // Descends only after the loop above, because the nested call clears and refills the shared
    // scratch list.
    for (platform::Transform* child : object.transform().Children())
        Collect(child->gameObject());
}

// The palette must be set and hold a colour; ReColorChildren checks that first.
platform::Color ReColor::Pick() {
    const auto& colors = palette->colors;
    return colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))];
}

void ReColor::ReColorChildren() {
    if (!palette || palette->colors.empty()) {
        if (!warned)
            platform::Log::Warning("ReColor '" + gameObject().Name() + "': no palette colours");
        warned = true;
        return;
    }
    // _renderers and materialColors share an index, so a destroyed renderer is skipped, not
    // removed.
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        platform::SpriteRenderer* sr = _renderers[i].Get();
        if (sr == nullptr)
            continue;
        platform::MaterialPropertyBlock& block = sr->PropertyBlock();
        const platform::Color first = Pick();
        const platform::Color second = Pick();
        block.SetColor(kNewColor, first);
        block.SetColor(kNewColor2, second);
        // Starts from the stored colour each time: 0.5 tinted by 0.8 is 0.4 on every call, where
        // building on the last result would give 0.32 next.
        block.SetColor(platform::Material::kColor, Times(materialColors[i], first));
    }
}

void ReColor::ReColorChildren(platform::Color, platform::Color) {
    ReColorChildren();
}

}  // namespace game
