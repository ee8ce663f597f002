/*
 * Fills a platform scene with one screenful of fixed test objects and the few components that
 * drive them. The constructor loads the sprite library and phrase tables and makes the atlas
 * texture; Build then places everything through a short-lived Builder, whose sprites refer to that
 * one texture. The sorting, tint and turn rows stay as they are made, while Spin, PointerMarker
 * and ClockLine change their objects during updates. PointerMarker and ClockLine work through raw
 * pointers that Build sets right after adding them, so what they point to must live as long as
 * they do.
 */
#include "scene/showcase/ShowcaseScene.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/assets/AssetLoader.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/time/Time.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "scene/showcase/ShowcaseAtlas.h"
#include "scene/showcase/ShowcaseFilters.h"
#include "scene/showcase/ShowcaseOverlay.h"
#include "scene/showcase/ShowcaseSound.h"
#include "scene/showcase/ShowcaseUi.h"

namespace game::showcase {
namespace {

using platform::Color;
using platform::GameObject;
using platform::SpriteRenderer;
using platform::Text;
using platform::Vec3;

// Turns its object at a steady rate (degrees per second of scaled time).
struct Spin : platform::Component {
    float degreesPerSecond = 40.0f;
    void OnUpdate() override {
        // Scaling by the frame time keeps the rate independent of the frame rate: at 40 degrees a
        // second a frame of 0.05 s adds 2 degrees, and a full turn takes 9 s.
        transform().SetLocalRotation(transform().LocalRotation() +
                                     degreesPerSecond * platform::Time::DeltaTime());
    }
};

// Puts the paw where the pointer went down and tells where that was.
struct PointerMarker : platform::Component {
    // Both pointers must be set before the first press, as OnUpdate follows them without a null
    // check.
    SpriteRenderer* paw = nullptr;
    platform::LocalizedText* line = nullptr;
    void OnUpdate() override {
        const platform::InputDevice& input = platform::Input::Current();
        if (!input.PointerPressedThisFrame())
            return;
        const platform::Vec2 at = input.PointerPosition();
        // Without a main camera the paw stays as it was, but the line still gets the new position.
        if (platform::Camera* camera = platform::Camera::Main()) {
            const Vec3 world = camera->ScreenToWorldPoint({at.x, at.y, 0});
            // Only x and y are taken from the converted point; z is put back to 0, the plane the
            // other sprites lie on.
            paw->transform().SetPosition({world.x, world.y, 0});
            paw->SetEnabled(true);
        }
        // The line shows screen coordinates, not world ones, rounded to the nearest whole number
        // with halves away from zero: 269.5 becomes 270.
        line->SetArgument(0, std::to_string(std::lround(at.x)));
        line->SetArgument(1, std::to_string(std::lround(at.y)));
    }
};

// Whole seconds of the run and the language, in a localized line; Return switches the
// language.
struct ClockLine : platform::Component {
    platform::LocalizedText* line = nullptr;
    platform::Localization* phrases = nullptr;
    void OnUpdate() override {
        // Return while typing ends the edit; it does not switch the language too.
        const bool typing = platform::UiEventSystem::Focused() != nullptr;
        if (!typing && platform::Input::Current().KeyPressedThisFrame(platform::Key::Return)) {
            // English leads to Russian and anything else to English, so a third language would
            // also come back to the pair.
            phrases->SetLanguage(phrases->CurrentLanguage() == "English" ? "Russian" : "English");
            // The argument is a plain string that does not follow the switch by itself, so it is
            // set again here.
            line->SetArgument(1, phrases->CurrentLanguage());
        }
        // The cast drops the fraction, so 12.9 s shows as 12.
        line->SetArgument(0, std::to_string(static_cast<long>(platform::Time::GameTime())));
    }
};

// Shortens the making of sprites and world texts. It keeps references to the scene and the
// phrases, so it must not outlive them; Build uses it as a local.
class Builder {
public:
    Builder(platform::Scene& scene, platform::TextureId atlas, platform::Localization& phrases)
        : scene_(scene), atlas_(atlas), phrases_(phrases) {}

    // Makes a new Sprite on each call; they share the atlas texture and differ in their region.
    // The texture goes when the ShowcaseScene destructor releases it, whatever sprites still name
    // it.
    platform::SpritePtr Picture(AtlasPicture picture) const {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->texture = atlas_;
        sprite->rect = ShowcaseAtlas::Region(picture);
        return sprite;
    }

    // Names need not be unique (five objects are called "card"). The renderer is returned so that
    // a caller can chain a scale, a turn or a flip onto it.
    SpriteRenderer& Sprite(const char* name, AtlasPicture picture, float x, float y,
                           std::int32_t order, Color color = Color::White()) {
        GameObject& o = scene_.CreateObject(name);
        o.transform().SetLocalPosition({x, y, 0});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(Picture(picture));
        r.SetSortingOrder(order);
        r.SetColor(color);
        return r;
    }

    Text& Label(const char* name, std::string_view text, float x, float y, int size,
                std::int32_t order = 0, Color color = {0.12f, 0.1f, 0.16f, 1}) {
        GameObject& o = scene_.CreateObject(name);
        o.transform().SetLocalPosition({x, y, 0});
        auto& t = o.AddComponent<Text>();
        t.SetSpace(platform::TextSpace::World);
        t.SetText(text);
        t.SetFontSize(size);
        t.SetColor(color);
        t.SetSortingOrder(order);
        return t;
    }

    // Adds the phrase to the object the Text already sits on. The component is returned because
    // phrases with numbered arguments need them set afterwards.
    platform::LocalizedText& Localized(Text& text, std::string_view phrase) {
        auto& l = text.gameObject().AddComponent<platform::LocalizedText>();
        l.SetLocalization(phrases_);
        l.SetPhrase(phrase);
        return l;
    }

private:
    platform::Scene& scene_;
    platform::TextureId atlas_;
    platform::Localization& phrases_;
};

void BuildSorting(Builder& b) {
    // Made in a jumbled order on purpose: what is in front follows the sorting order only.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // The two extremes matter to the comparison: max minus min does not fit in 32 bits, so orders
    // compared by subtraction would come out wrong.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Card {
        float x;
        std::int32_t order;
        const char* label;
        Color color;
    };
    const Card cards[] = {
        {1.8f, kMax, "max", {0.95f, 0.45f, 0.6f, 1}}, {0.0f, 1, "1", {0.6f, 0.45f, 0.9f, 1}},
        {-1.8f, 2, "2", {0.98f, 0.6f, 0.25f, 1}},     {0.9f, kMin, "min", {0.95f, 0.85f, 0.3f, 1}},
        {-0.9f, -1, "-1", {0.3f, 0.75f, 0.7f, 1}},
    };
    for (const Card& c : cards) {
        b.Sprite("card", AtlasPicture::Card, c.x, 2.3f, c.order, c.color)
            .transform()
            .SetLocalScale({1.9f, 1.9f, 1});
        // The label takes its card's order, so a neighbour with a higher order lies over both.
        // From back to front the cards read min, -1, 1, 2, max, though they are made as max, 1, 2,
        // min, -1.
        b.Label("order", c.label, c.x, 2.3f, 22, c.order);
    }
}

void BuildTints(Builder& b) {
    // Seven tiles 0.64 apart run from -1.92 to 1.92, centred on x = 0; order -10 keeps them behind
    // the cats at 0.
    for (int i = 0; i < 7; ++i)
        b.Sprite("floor", AtlasPicture::Floor, -1.92f + i * 0.64f, 0.55f, -10);
    const Color tints[] = {{1, 1, 1, 1},
                           {1, 0.35f, 0.3f, 1},
                           {0.35f, 0.9f, 0.4f, 1},
                           {0.35f, 0.5f, 1, 1},
                           {1, 1, 1, 0.45f}};
    // The cats stand at -2.0, -1.16, -0.32, 0.52 and 1.36, which leaves 2.1 free for the glowing
    // one.
    for (int i = 0; i < 5; ++i)
        b.Sprite("cat", AtlasPicture::CatHead, -2.0f + i * 0.84f, 0.55f, 0, tints[i]);
    // Light adds up: an additive disc over the last cat.
    auto glow = std::make_shared<platform::Material>("Sprites/Additive", "glow");
    glow->SetBlend(platform::BlendMode::Additive);
    glow->SetColor({1.0f, 0.8f, 0.3f, 0.8f});
    // Order 5 puts the disc over the cat at order 0, though that cat is made later. The renderer's
    // own colour is white, which leaves the tint to the material.
    auto& disc = b.Sprite("glow", AtlasPicture::Disc, 2.1f, 0.55f, 5, {1, 1, 1, 1});
    disc.SetMaterial(glow);
    b.Sprite("cat", AtlasPicture::CatHead, 2.1f, 0.55f, 0, {0.5f, 0.5f, 0.5f, 1});
}

void BuildTurns(Builder& b) {
    const float angles[] = {0, 45, 90, 180};
    // Steps of 0.84 take the arrows from -2.1 to 0.42; the mirrored and the stretched one carry on
    // the row at 1.26 and 2.1.
    for (int i = 0; i < 4; ++i)
        b.Sprite("arrow", AtlasPicture::Arrow, -2.1f + i * 0.84f, -1.0f, 0,
                 {0.25f, 0.45f, 0.85f, 1})
            .transform()
            .SetLocalRotation(angles[i]);
    b.Sprite("mirrored", AtlasPicture::Arrow, 1.26f, -1.0f, 0, {0.85f, 0.3f, 0.35f, 1})
        .SetFlip(true, false);
    auto& stretched =
        b.Sprite("stretched", AtlasPicture::Arrow, 2.1f, -1.0f, 0, {0.3f, 0.65f, 0.35f, 1});
    stretched.transform().SetLocalScale({1.4f, 0.7f, 1});
    // With an uneven scale it matters whether scaling or turning is applied first; an even scale
    // would look the same either way.
    stretched.transform().SetLocalRotation(-30.0f);
}

}  // namespace

// sprites_ is built from *textures_, so textures_ must stay declared before it in the class:
// members are made in that order and destroyed in reverse.
ShowcaseScene::ShowcaseScene(platform::Renderer& renderer, const platform::AssetLoader& assets)
    : renderer_(renderer),
      textures_(std::make_unique<platform::TextureLibrary>(renderer, assets)),
      sprites_(std::make_unique<platform::SpriteLibrary>(*textures_, assets)) {
    sprites_->Load();
    // With no phrase folder the constructor goes on and loads nothing into phrases_.
    if (const auto folder = assets.ResolveFolder("Showcase/Phrases"))
        phrases_.LoadFolder(*folder);
    atlas_ = renderer.CreateTexture(ShowcaseAtlas::Draw(), "showcase atlas");
}

// Adds objects and clears none, so call it once for a scene: a second call would add another
// camera, canvas and pair of audio sources.
void ShowcaseScene::Build(platform::Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetOrthographicSize(4.8f);  // 100 pixels per unit on the 540 x 960 picture
    camera.SetBackgroundColor({0.96f, 0.93f, 0.87f, 1});
    ShowcaseFilters::AddTo(cameraObject, renderer_, false);  // F2 switches them on

    // Positions are in world units. The picture spans x from -2.7 to 2.7 and y from -4.8 to 4.8,
    // so the title at y 4.4 sits 40 pixels under the top edge.
    Builder b(scene, atlas_, phrases_);
    Text& title = b.Label("title", "", 0, 4.4f, 26);
    title.SetFont(Text::kBoldFont);
    b.Localized(title, "showcase.title");
    b.Label("english", "The quick brown fox jumps over the lazy dog", 0, 3.98f, 20);
    b.Label("russian", "Съешь же ещё этих мягких французских булок", 0, 3.62f, 20);

    b.Localized(b.Label("sorting", "", 0, 3.12f, 18), "showcase.sorting");
    BuildSorting(b);
    b.Localized(b.Label("tints", "", 0, 1.28f, 18), "showcase.tint");
    BuildTints(b);
    b.Localized(b.Label("turns", "", 0, -0.28f, 18), "showcase.rotation");
    BuildTurns(b);

    GameObject& soundObject = scene.CreateObject("sound");
    auto& sound = soundObject.AddComponent<ShowcaseSound>();
    // Started before the buttons are made, since PlayClick ignores clicks until Start has set the
    // click's source.
    sound.Start();
    const ShowcaseUiRows rows = ShowcaseUi::Build(scene, *sprites_, phrases_, sound);

    auto& spinner =
        b.Sprite("spinner", AtlasPicture::Card, -2.0f, -2.05f, 0, {0.98f, 0.6f, 0.25f, 1});
    spinner.transform().SetLocalScale({1.3f, 1.3f, 1});
    spinner.gameObject().AddComponent<Spin>();
    ShowcaseUi::BuildSparkles(scene, *sprites_, -2.0f, -2.05f);
    Text& turned = b.Label("turned", "Кот бежит!", -1.55f, -2.95f, 28, 0, {0.7f, 0.2f, 0.25f, 1});
    turned.SetFont(Text::kBoldFont);
    turned.transform().SetLocalRotation(12.0f);

    Text& clock = *rows.clock;
    auto& clockLine = b.Localized(clock, "showcase.clock");
    // ClockLine sets this argument just on a switch, so the starting language has to be put in
    // here; the seconds are filled in by its updates.
    clockLine.SetArgument(1, phrases_.CurrentLanguage());
    auto& clockDriver = clock.gameObject().AddComponent<ClockLine>();
    clockDriver.line = &clockLine;
    clockDriver.phrases = &phrases_;

    Text& pointer = *rows.pointer;
    auto& pointerLine = b.Localized(pointer, "showcase.pointer");
    pointerLine.SetArguments(std::vector<std::string>{"-", "-"});
    // Order 100 puts the paw over the sparkles (50) but still under the card with the largest
    // order. It stays hidden until PointerMarker places it at the first press.
    auto& paw = b.Sprite("paw", AtlasPicture::Paw, 0, 0, 100, {0.45f, 0.3f, 0.25f, 0.9f});
    paw.SetEnabled(false);
    auto& marker = pointer.gameObject().AddComponent<PointerMarker>();
    marker.paw = &paw;
    marker.line = &pointerLine;

    GameObject& overlay = scene.CreateObject("overlay");
    // Made without Builder::Label, which would put the text in world space; this one belongs to
    // the screen overlay.
    auto& help = overlay.AddComponent<Text>();
    help.SetFontSize(17);
    help.SetWrap(true);
    help.SetColor({1, 1, 1, 1});
    b.Localized(help, "showcase.help");
    overlay.AddComponent<ShowcaseOverlay>();
}

ShowcaseScene::~ShowcaseScene() {
    // Neither library owns the atlas, which was made directly on the renderer, so it is released
    // by hand.
    renderer_.ReleaseTexture(atlas_);
}

}  // namespace game::showcase
