/*
 * Shows a live cat in the profile window, wearing and trying out the store's items. A real cat is
 * built in the world at a far-off place, and a mirror on the window's stage is given that world as
 * its source and a fixed set of UI images to show it with. Tile presses are bound to the preview
 * cat's methods, and the tasks page hides the stage while it is shown. The window, its tiles and
 * its pages are found by name, so they must be built first.
 */
#include "scene/screens/StorePreview.h"

#include <string>

#include "cat/CatController.h"
#include "cat/Footsteps.h"
#include "cat/UnitAnimator.h"
#include "effects/Rainbow.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SpriteLookup.h"
#include "scene/content/GameContent.h"
#include "scene/main/CatHealthParts.h"
#include "scene/main/FeedbackParts.h"
#include "scene/main/MainScene.h"
#include "scene/main/ProgressParts.h"
#include "scene/screens/ScreenKit.h"
#include "store/PreviewCat.h"
#include "store/PreviewCatRotator.h"
#include "store/PreviewMirror.h"
#include "store/PreviewScroll.h"
#include "ui/ShownEvents.h"

namespace game::scene::screens {
namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// Far to the side of every room, so the world's camera never shows it.
constexpr Vec3 kPlace{40.0f, 0.0f, 0.0f};
// In world units. At the mirror's 300 pixels per unit this is 42 pixels to either side, well
// inside the 480 wide stage.
constexpr float kLane = 0.14f;  // how far it runs to either side
// The images are all created with the stage and none are added later, so a cat with more parts or
// longer-lasting prints needs a larger number here.
constexpr int kImages = 16;     // the cat's parts, its trail and the prints still fading
// The run's trail reaches down the screen; this one ends above the tiles.
constexpr RainbowTrailShape kPreviewTrail{0.12f, 0.10f, false};

// A size from the content needs two numbers; a shorter list gives the fallback whole, and anything
// past the second is ignored.
Vec2 Size2(const std::vector<float>& v, Vec2 fallback) {
    return v.size() >= 2 ? Vec2{v[0], v[1]} : fallback;
}

platform::SpriteRenderer& Sprite(GameObject& parent, const char* name, std::string_view picture,
                                 Vec2 size, std::int32_t order) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    auto& sr = o.AddComponent<platform::SpriteRenderer>();
    sr.SetSprite(FindSprite(picture));
    sr.SetSize(size);
    sr.SetSortingOrder(order);
    return sr;
}

// The controller and the shadow sit on previewCat, while body and head hang under bodyRotation.
// Turning that inner object turns the cat without swinging its shadow around it.
CatController& BuildCat(GameObject& root, const content::GameContent& content,
                        const std::vector<PurchasableItemPtr>& items) {
    platform::Scene& scene = root.scene();
    const auto& c = content.run.cat;
    GameObject& catObject = scene.CreateObject("previewCat", &root);
    auto& shadow =
        Sprite(catObject, "shadow", c.shadowSprite, Size2(c.shadowSize, {0.2f, 0.1f}), -1);
    shadow.transform().SetLocalPosition({0.012f, -0.018f, 0});
    GameObject& turning = scene.CreateObject("bodyRotation", &catObject);
    const Vec2 bodySize = Size2(c.bodySize, {0.18f, 0.26f});
    auto& body = Sprite(turning, "body", c.bodySprite, bodySize, 0);
    auto& head = Sprite(turning, "head", c.headSprite, Size2(c.headSize, {0.16f, 0.14f}), 1);
    // The head is raised by a share of the body's height, so it follows a change of body size:
    // with the fallback height of 0.26 it sits about 0.057 up.
    head.transform().SetLocalPosition({0, bodySize.y * 0.22f, 0});

    auto& cat = catObject.AddComponent<CatController>();
    cat.ignoreTimescale = true;
    cat.body = &body;
    cat.head = &head;
    cat.bodyRotatioTransform = &turning;
    // The limits include kPlace.x, so they run from 39.86 to 40.14. Moving the preview world means
    // moving these with it, which using kPlace in both places ensures.
    cat.SetLimits(kPlace.x - kLane, kPlace.x + kLane);
    if (UnitAnimator* unit = AnimateCat(content, body, head, cat))
        unit->scaledState.clear();  // it runs in the frozen menu

    // Its prints stay by it and go back to the pool once they are out of its own view.
    auto& view = root.AddComponent<platform::Camera>();
    // This camera is not meant to draw; it only gives the footsteps a view of their own to be
    // measured against.
    view.SetEnabled(false);
    view.SetOrthographicSize(0.5f);
    auto& steps = body.gameObject().AddComponent<Footsteps>();
    steps.step = kFootprintTemplate;
    // The sign of x picks the side: -0.035 goes to leftPos and 0.035 to rightPos. Both paws are
    // children of the body, so they move and turn with it.
    for (const auto& [name, x] : {std::pair{"pawLeft", -0.035f}, std::pair{"pawRight", 0.035f}}) {
        GameObject& paw = scene.CreateObject(name, &body.gameObject());
        paw.transform().SetLocalPosition({x, 0.06f, 0.0f});
        (x < 0 ? steps.leftPos : steps.rightPos) = &paw;
    }
    // Prints go under the root, not under the cat, so they do not run along with it and still
    // belong to the mirror's source.
    steps.stepsParent = &root;
    steps.cam = &view;

    auto& rotator = turning.AddComponent<PreviewCatRotator>();
    rotator.cat = &cat;
    rotator.head = &head.transform();
    auto& preview = catObject.AddComponent<PreviewCat>();

    // A trail of its own: the run cat's follows the run cat and its item.
    const platform::Handle<Rainbow> trail(
        &BuildRainbowTrail(catObject, turning, &root, &shadow, kPreviewTrail));
    preview.rainbow = [trail](bool shown) {
        if (Rainbow* r = trail.Get())
            r->SetVisible(shown);
    };

    // Only the items are filled in, and the other parts keep their defaults; DressCat gets what it
    // needs to dress this cat from the same items as the store.
    ProgressParts skins;
    skins.items = items;
    DressCat(cat, skins);
    return cat;
}

// What a tile's press shows on the preview.
void (PreviewCat::*PreviewOf(const PurchasableItem& item))() {
    // The type is tested before the names, so a boom item shows its boom whatever its prefName.
    // Items that match nothing fall through to Clear.
    if (item.prefType == "boom")
        return &PreviewCat::PreviewBoom;
    if (item.prefName == "footsteps_run")
        return &PreviewCat::PreviewSteps;
    if (item.prefName == "rainbow_run")
        return &PreviewCat::PreviewRainbow;
    if (item.prefName == "birds_run")
        return &PreviewCat::PreviewBirds;
    return &PreviewCat::Clear;
}

}  // namespace

void BuildStorePreview(platform::Scene& scene, const content::GameContent& content,
                       const std::vector<PurchasableItemPtr>& items) {
    GameObject* window = scene.FindByName("ProfileWindow");
    if (window == nullptr)
        return;
    GameObject& stage = Box(*window, "Preview", {0.5f, 1.0f}, {0, -204}, {480, 110});
    auto& mirror = stage.AddComponent<PreviewMirror>();
    mirror.pixelsPerUnit = 300.0f;
    for (int i = 0; i < kImages; ++i) {
        // Images start with no size and switched off, and they ignore the pointer, so unused ones
        // neither show nor block the window.
        GameObject& o = Box(stage, "Preview image " + std::to_string(i), {0.5f, 0.5f}, {}, {});
        auto& image = Picture(o, "", platform::Color::White());
        image.raycastTarget = false;
        image.SetEnabled(false);
        mirror.images.emplace_back(&image);
    }

    GameObject& root = scene.CreateObject("PreviewWorld", window);
    // The root is a child of the window but is placed by its world position, so the window's own
    // place does not shift it. This has to agree with the limits BuildCat sets.
    root.transform().SetPosition(kPlace);
    mirror.source = &root;
    CatController& cat = BuildCat(root, content, items);
    root.AddComponent<PreviewScroll>().cat = &cat.gameObject();
    const platform::Handle<PreviewCat> preview(cat.gameObject().GetComponent<PreviewCat>());
    for (const auto& item : items) {
        // An item with no tile, or whose tile has no button, is passed over and the rest are still
        // bound.
        GameObject* tile = scene.FindByName("Tile " + item->prefName);
        auto* button = tile != nullptr ? tile->GetComponent<platform::Button>() : nullptr;
        if (button == nullptr)
            continue;
        // The method is chosen once, while building, so the press needs only the cat's handle and
        // not the item.
        const auto show = PreviewOf(*item);
        button->onClick.Bind("PreviewCat.Preview", [preview, show] {
            if (PreviewCat* p = preview.Get())
                (p->*show)();
        });
    }
    // The tasks tab has no item to show: the cat would stand over its first row.
    if (GameObject* tasks = scene.FindByName("Page tasks")) {
        // Only the stage with its images is switched; the cat's world is a separate child of the
        // window and is left as it is.
        const platform::Handle<GameObject> s(&stage);
        auto& shown = tasks->AddComponent<ShownEvents>();
        shown.OnShown.Bind("Preview.Hide", [s] {
            if (GameObject* o = s.Get())
                o->SetActive(false);
        });
        shown.OnHidden.Bind("Preview.Show", [s] {
            if (GameObject* o = s.Get())
                o->SetActive(true);
        });
    }
}

}  // namespace game::scene::screens
