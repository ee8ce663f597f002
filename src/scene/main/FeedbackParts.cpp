#include "scene/main/FeedbackParts.h"

#include <memory>
#include <string>
#include <string_view>

#include "cat/CatController.h"
#include "cat/Footsteps.h"
#include "core/RunningStateLogic.h"
#include "core/Scrollable.h"
#include "effects/Blinkable.h"
#include "effects/CycleSelf.h"
#include "effects/FollowTransform.h"
#include "effects/Rainbow.h"
#include "effects/SortingFollower.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "scene/SpriteLookup.h"
#include "scene/main/MainScene.h"
#include "scene/screens/ScreenKit.h"
#include "ui/SettingsUI.h"
#include "world/DoorPassed.h"

namespace game::scene {
namespace {

using platform::GameObject;

// The trail in the cat's turning frame: it starts under the cat's back (hidden by the body)
// and reaches about to the bottom of the screen, so it tilts with the cat as it steers.
constexpr float kTrailWidth = 0.10f;
constexpr float kTile = kTrailWidth * 64.0f / 36.0f;  // one 36 x 64 picture of the trail
constexpr float kBandLength = 4.0f * kTile;
constexpr float kTailLength = 0.36f;
constexpr float kTrailTop = -0.02f;
constexpr float kJoinOverlap = 0.004f;  // a hair of overlap, or the join shows as a gap
constexpr RainbowTrailShape kRunTrail{kBandLength, kTailLength, true};
// The calm blink of reduced flashing: no flash of light (the additive blink turns the cat
// near white on a light floor), a soft warm tint of the cat for one beat.
constexpr platform::Color kCalmTint{1.0f, 0.6f, 0.55f, 1.0f};

PurchasableItemPtr ItemNamed(const MainScene& out, std::string_view id) {
    for (const PurchasableItemPtr& item : out.progress.items) {
        if (item && item->prefName == id)
            return item;
    }
    platform::Log::Warning("Feedback parts: no item '" + std::string(id) + "' in the items");
    return nullptr;
}

platform::SpriteRenderer& TrailSprite(GameObject& parent, const char* name, const char* picture,
                                      platform::Vec2 size, float y) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.transform().SetLocalPosition({0.0f, y, 0.0f});
    auto& sr = o.AddComponent<platform::SpriteRenderer>();
    sr.SetSprite(FindSprite(picture));
    sr.SetSize(size);
    return sr;
}

void BuildRainbow(GameObject& catObject, GameObject& turning, MainScene& out) {
    Rainbow& rainbow = BuildRainbowTrail(
        catObject, turning, nullptr,
        out.doorTrigger != nullptr ? out.doorTrigger->shadow.Get() : nullptr, kRunTrail);
    if (PurchasableItemPtr item = ItemNamed(out, kRainbowItem))
        rainbow.purchasableItems = {item};
    out.rainbow = &rainbow;
}

}  // namespace

Rainbow& BuildRainbowTrail(GameObject& catObject, GameObject& turning, GameObject* parent,
                           platform::SpriteRenderer* shadow, const RainbowTrailShape& shape) {
    // Not under the cat: the hit blink reaches everything under it, and a whole trail
    // flashing white would be far more flash than the hit needs.
    GameObject& holder = catObject.scene().CreateObject("Rainbow", parent);
    holder.SetActive(false);  // the trail's sprites are in place before it collects them
    holder.AddComponent<FollowTransform>().target = &turning;
    // The stripes are the same all along, so the band stretches them (tiles would show
    // their joins as hairlines).
    TrailSprite(holder, "band", "Effects/rainbow_segment", {kTrailWidth, shape.bandLength},
                kTrailTop - shape.bandLength * 0.5f);
    auto& tail =
        TrailSprite(holder, "tail", "Effects/rainbow_tail", {kTrailWidth, shape.tailLength},
                    kTrailTop - shape.bandLength + kJoinOverlap);
    tail.SetFlip(false, true);  // it fades out downwards, away from the cat

    // Two tiles of glints scroll down with the world; each time they have gone one tile
    // down they jump one tile back, so they seem to stream out from under the cat.
    if (shape.glints) {
        auto& glints = TrailSprite(holder, "glints", "Effects/rainbow_glints",
                                   {kTrailWidth, 2.0f * kTile}, kTrailTop - kTile * 0.5f);
        glints.SetTileSize({kTrailWidth, kTile});
        glints.gameObject().AddComponent<Scrollable>();
        auto& cycle = glints.gameObject().AddComponent<CycleSelf>();
        cycle.thresholdPos = {0.0f, catObject.transform().Position().y + kTrailTop - kTile, 0.0f};
    }

    auto& sorting = holder.AddComponent<SortingFollower>();
    sorting.followed = shadow;  // over the shadow, under the cat
    auto& rainbow = holder.AddComponent<Rainbow>();
    holder.SetActive(true);
    return rainbow;
}

void AddFeedbackParts(GameObject& catObject, CatController& cat, MainScene& out) {
    GameObject* turning = cat.bodyRotatioTransform.Get();
    platform::SpriteRenderer* body = cat.body.Get();
    if (turning == nullptr || body == nullptr) {
        platform::Log::Error("Cat: the feedback parts need its body and turning part");
        return;
    }
    BuildRainbow(catObject, *turning, out);
    if (auto* steps = body->gameObject().GetComponent<Footsteps>()) {
        if (PurchasableItemPtr item = ItemNamed(out, kFootstepsItem))
            steps->purchasableItems = {item};
    }
    if (auto* blink = catObject.GetComponentInChildren<Blinkable>(true)) {
        auto calm = std::make_shared<platform::Material>("Sprites/Default", "calmBlinkCat");
        calm->SetColor(kCalmTint);
        blink->calmBlinkCat = std::move(calm);
    }
}

void ConnectFeedbackParts(MainScene& out) {
    if (out.running != nullptr && out.rainbow != nullptr)
        out.running->rainbow = out.rainbow;
}

void AddReducedFlashingSwitch(GameObject& settingsWindow, SettingsUI& settings) {
    using namespace screens;
    // The rows above sit 140 and 220 below the window's top.
    Phrase(settingsWindow, "ReducedFlashingLabel", "settings_reduced_flashing", {0.0f, 1.0f},
           {150, -300}, {240, 50}, 30);
    auto& toggle = Switch(settingsWindow, "ReducedFlashingToggle", {1.0f, 1.0f}, {-100, -300});
    settings.ReducedFlashingToggle = &toggle;
    const platform::Handle<SettingsUI> h(&settings);
    toggle.onValueChanged.Add([h](bool on) {
        if (SettingsUI* s = h.Get())
            s->ToggleReducedFlashing(on);
    });
}

}  // namespace game::scene
