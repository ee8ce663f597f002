/*
 * Applies the dressing settings to objects that already exist: fog and an optional palette on a
 * room, a fade on a furniture picture, and a petal emitter on the cat. DressRoom moves the
 * renderers' tints into their material colours before it adds the fog. The emitter is set up on an
 * inactive object with emission off, and the Flowers component beside it receives the matching
 * items and the emission speed.
 */
#include "scene/main/DressingParts.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "cat/CatController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SpriteLookup.h"
#include "scene/content/DressingFile.h"
#include "store/ReColor.h"
#include "world/Flowers.h"
#include "world/FogOfWar.h"
#include "world/Transparing.h"

namespace game::scene {
namespace {

using platform::Color;

// Fewer than three numbers count as no colour and give the fallback. Three give an opaque colour,
// and with four or more the fourth is the alpha.
Color ColorOf(const std::vector<float>& c, Color fallback) {
    if (c.size() < 3)
        return fallback;
    return {c[0], c[1], c[2], c.size() >= 4 ? c[3] : 1.0f};
}

// Over the world: petals fall past furniture and dogs alike.
constexpr std::int32_t kPetalOrder = std::numeric_limits<std::int32_t>::max() - 2;

}  // namespace

void KeepTintUnderFog(platform::SpriteRenderer& sr) {
    const Color tint = sr.GetColor();
    // White would multiply to no change. Since this function leaves the colour white, a second
    // call on the same renderer also stops here.
    if (tint == Color::White())
        return;
    const Color m = sr.PropertyBlock().GetColor(platform::Material::kColor);
    // Multiplied in, not written over, so a colour already in the block still counts: a red of 0.5
    // with a tint red of 0.4 becomes 0.2.
    sr.PropertyBlock().SetColor(platform::Material::kColor,
                                {m.r * tint.r, m.g * tint.g, m.b * tint.b, m.a * tint.a});
    sr.SetColor(Color::White());
}

void DressRoom(platform::GameObject& root, const content::DressingFile& dressing,
               std::string_view templateName) {
    std::vector<platform::SpriteRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (platform::SpriteRenderer* sr : renderers)
        KeepTintUnderFog(*sr);

    const auto& f = dressing.fog;
    auto& fog = root.AddComponent<FogOfWar>();
    // The component's own default serves as the fallback, so a file without a usable colour leaves
    // it unchanged.
    fog.fogColor = ColorOf(f.color, fog.fogColor);
    fog.lerpStartFromGC = f.lerpStartFromGC;
    fog.lerpStart = {0.0f, f.lerpStart, 0.0f};
    fog.lerpEnd = {0.0f, f.lerpEnd, 0.0f};
    fog.alwaysFog = dressing.AlwaysFogged(templateName);

    // A template without a palette gets no ReColor at all.
    if (const auto* p = dressing.PaletteOf(templateName)) {
        auto palette = std::make_shared<ReColorPalette>();
        palette->name = p->name;
        for (const auto& c : p->colors)
            palette->colors.push_back(ColorOf(c, Color::White()));
        root.AddComponent<ReColor>().palette = std::move(palette);
    }
}

void DressFurniture(platform::GameObject& root, const content::DressingFile& dressing) {
    if (auto* picture = root.GetComponentInChildren<platform::SpriteRenderer>(true))
        picture->gameObject().AddComponent<Transparing>().lerpStart =
            dressing.transparency.lerpStart;
}

void AddFlowers(CatController& cat, const std::vector<PurchasableItemPtr>& items,
                const content::DressingFile& dressing) {
    const auto& f = dressing.flowers;
    std::vector<PurchasableItemPtr> followed;
    // Null entries are skipped, and every item with the matching name is kept, not just the first.
    for (const auto& item : items)
        if (item && item->prefName == f.item)
            followed.push_back(item);
    // With nothing to follow, the cat gets no emitter object.
    if (followed.empty())
        return;
    platform::GameObject& o = cat.scene().CreateObject("flowers", &cat.gameObject());
    o.SetActive(false);  // settings first, then the creation step
    // Behind the cat, blowing down the screen the way the world scrolls.
    o.transform().SetLocalPosition({0.0f, -0.06f, 0.0f});
    o.transform().SetLocalRotation(180.0f);
    auto& ps = o.AddComponent<platform::ParticleSystem>();
    ps.SetMaxParticles(static_cast<std::size_t>(f.maxParticles));
    ps.SetEmissionRate(f.rate);
    // With fewer than two numbers the particle system keeps its own range, and the same goes for
    // the size below.
    if (f.lifetime.size() >= 2)
        ps.SetStartLifetime({f.lifetime[0], f.lifetime[1]});
    if (f.size.size() >= 2)
        ps.SetStartSize({f.size[0], f.size[1]});
    ps.SetStartRotation({0.0f, 360.0f});
    ps.SetRotationSpeed({-180.0f, 180.0f});
    ps.SetShape({0.14f, 0.04f}, f.spread);
    // In world space, petals already in the air do not move along with the cat.
    ps.SetSimulationSpace(platform::SimulationSpace::World);
    ps.SetSortingOrder(kPetalOrder);
    std::vector<platform::SpritePtr> petals;
    for (const std::string& s : f.sprites)
        petals.push_back(FindSprite(s));
    ps.SetSprites(std::move(petals));
    // Turned off before the object is activated below, so activation alone releases no petals.
    ps.SetEmitting(false);
    auto& flowers = o.AddComponent<Flowers>();
    flowers.purchasableItems = std::move(followed);
    flowers.emissionSpeed = f.emissionSpeed;
    o.SetActive(true);
}

}  // namespace game::scene
