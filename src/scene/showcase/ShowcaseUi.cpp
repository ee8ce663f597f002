/*
 * Builds the widget panel on its own canvas and, apart from it, a particle effect in the world.
 * Build makes the panel through a UiBuilder; Tabs, Field, Buttons and Gauge each add one row, in
 * the order they are called, and two text rows follow, returned empty for the caller to fill. The
 * layout group is run once all the rows exist. The button handlers keep a reference to the sound
 * component and the localized labels use the phrases, so both must outlive the widgets.
 */
#include "scene/showcase/ShowcaseUi.h"

#include <string>

#include "platform/object/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOverlay.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scene/showcase/ShowcaseSound.h"

namespace game::showcase {
namespace {

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Text;
using platform::UiImage;
using platform::Vec2;

const Color kInk{0.24f, 0.16f, 0.12f, 1};

// Each making helper returns the object or component it made, so calls can be nested: what
// Stretched returns can go straight into Image.
class UiBuilder {
public:
    UiBuilder(platform::Scene& scene, platform::SpriteLibrary& sprites,
              platform::Localization& phrases)
        : scene_(scene), sprites_(sprites), phrases_(phrases) {}

    // A child placed by its bottom-left corner in its parent's rectangle.
    GameObject& Node(const char* name, GameObject& parent, Vec2 at, Vec2 size) {
        GameObject& o = scene_.CreateObject(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        // With both anchors and the pivot at the corner, the position is a plain offset from the
        // parent's corner and sizeDelta is the size itself.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return o;
    }
    // A row of a vertical layout: only its height counts.
    GameObject& Row(const char* name, GameObject& parent, float height) {
        return Node(name, parent, {}, {0, height});
    }
    // Fills the parent's rectangle less the inset on each side, so it follows the parent when the
    // layout gives a row its width.
    GameObject& Stretched(const char* name, GameObject& parent, float inset = 0) {
        GameObject& o = scene_.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().SetStretch(inset, inset, inset, inset);
        return o;
    }
    UiImage& Image(GameObject& o, std::string_view sprite, Color color = Color::White()) {
        auto& image = o.AddComponent<UiImage>();
        image.sprite = sprites_.Get(sprite);
        image.color = color;
        return image;
    }
    // The text goes on a child of its own, so a caller can change its stretch without moving the
    // parent, as Field does.
    Text& Label(GameObject& parent, int size, Color color = kInk, float inset = 0) {
        GameObject& o = Stretched("label", parent, inset);
        auto& t = o.AddComponent<Text>();
        t.SetFontSize(size);
        t.SetColor(color);
        return t;
    }
    Text& Localized(GameObject& parent, std::string_view phrase, int size, Color color = kInk) {
        Text& t = Label(parent, size, color);
        auto& l = t.gameObject().AddComponent<platform::LocalizedText>();
        l.SetLocalization(phrases_);
        l.SetPhrase(phrase);
        return t;
    }

    platform::SpriteLibrary& Sprites() { return sprites_; }

private:
    platform::Scene& scene_;
    platform::SpriteLibrary& sprites_;
    platform::Localization& phrases_;
};

void Tabs(UiBuilder& b, GameObject& panel) {
    GameObject& row = b.Row("tabs", panel, 32);
    auto& group = row.AddComponent<platform::ToggleGroup>();
    const char* phrases[] = {"showcase.tab.scene", "showcase.tab.widgets"};
    for (int i = 0; i < 2; ++i) {
        // Tabs 133 wide in steps of 137 take 0 to 133 and 137 to 270 of the row's 274, which is
        // the panel's 298 less 12 of padding at each side.
        GameObject& tab = b.Node("tab", row, {i * 137.0f, 0}, {133, 32});
        b.Image(tab, "UI/tab_inactive");
        GameObject& on = b.Stretched("on", tab);
        auto& toggle = tab.AddComponent<platform::Toggle>();
        toggle.graphic = &b.Image(on, "UI/tab_active");
        // The active look covers the whole tab, so it must let the pointer through to the tab's
        // own image.
        toggle.graphic->raycastTarget = false;
        // The toggle joins the group before its state is set, so the group is in place when the
        // second tab (i == 1) is switched on.
        toggle.SetGroup(&group);
        toggle.SetIsOn(i == 1);
        b.Localized(tab, phrases[i], 15).SetFont(Text::kBoldFont);
    }
}

void Field(UiBuilder& b, GameObject& panel) {
    GameObject& box = b.Row("name", panel, 32);
    b.Image(box, "UI/input_field");
    auto& field = box.AddComponent<platform::InputField>();
    field.characterLimit = 16;
    Text& typed = b.Label(box, 16, kInk, 0);
    typed.SetAlignment(platform::TextAnchor::MiddleLeft);
    typed.gameObject().GetComponent<RectTransform>()->SetStretch(12, 0, 12, 0);
    field.textComponent = &typed;
    Text& hint = b.Localized(box, "showcase.name", 16, {0.55f, 0.48f, 0.44f, 1});
    hint.SetAlignment(platform::TextAnchor::MiddleLeft);
    // The same stretch as the typed text, so the hint and the first typed letter start at the same
    // place.
    hint.gameObject().GetComponent<RectTransform>()->SetStretch(12, 0, 12, 0);
    field.placeholder = &hint;
    // Set last, with both texts attached, so the field can bring them into line with its empty
    // value.
    field.SetText("");
}

void Buttons(UiBuilder& b, GameObject& panel, ShowcaseSound& sound) {
    GameObject& row = b.Row("buttons", panel, 34);
    struct Look {
        const char* colour;
        const char* phrase;
        bool enabled;
    };
    const Look looks[] = {{"green", "showcase.play", true},
                          {"orange", "showcase.hold", true},
                          {"blue", "showcase.off", false}};
    // Three buttons of 86 in steps of 92 start at 0, 92 and 184 and end at 270, level with the
    // tabs.
    for (int i = 0; i < 3; ++i) {
        GameObject& o = b.Node("button", row, {i * 92.0f, 0}, {86, 34});
        // "green" gives UI/btn_green_normal, and likewise pressed and disabled; a new colour needs
        // all three pictures.
        const std::string base = std::string("UI/btn_") + looks[i].colour + "_";
        b.Image(o, base + "normal");
        auto& button = o.AddComponent<platform::Button>();
        button.normalSprite = b.Sprites().Get(base + "normal");
        button.pressedSprite = b.Sprites().Get(base + "pressed");
        button.disabledSprite = b.Sprites().Get(base + "disabled");
        // White leaves the art untinted, so the sprite alone shows the state.
        button.pressedColor = button.disabledColor = Color::White();
        button.SetInteractable(looks[i].enabled);
        // Bound to the press rather than the release, so the sound does not wait for the button to
        // be let go.
        button.onPointerDown.Bind("click", [&sound] { sound.PlayClick(); });
        b.Localized(o, looks[i].phrase, 14, Color::White()).SetFont(Text::kBoldFont);
    }
}

void Gauge(UiBuilder& b, GameObject& panel) {
    GameObject& gauge = b.Row("gauge", panel, 22);
    b.Image(gauge, "UI/gauge_bg").raycastTarget = false;
    UiImage& fill = b.Image(b.Stretched("fill", gauge), "UI/gauge_fill_green");
    fill.fillMethod = platform::FillMethod::Horizontal;
    // Shows 0.65 of the picture's width, about 178 of the row's 274 pixels, without resizing its
    // rectangle.
    fill.SetFillAmount(ShowcaseUi::kGaugeFill);
    fill.raycastTarget = false;
    b.Image(b.Stretched("frame", gauge), "UI/gauge_frame").raycastTarget = false;
}

}  // namespace

ShowcaseUiRows ShowcaseUi::Build(platform::Scene& scene, platform::SpriteLibrary& sprites,
                                 platform::Localization& phrases, ShowcaseSound& sound) {
    GameObject& canvasObject = scene.CreateObject("ui");
    canvasObject.AddComponent<platform::Canvas>();
    canvasObject.AddComponent<platform::UiEventSystem>();
    canvasObject.AddComponent<platform::UiOverlay>();
    UiBuilder b(scene, sprites, phrases);

    GameObject& panel = b.Node("panel", canvasObject, {kLeft, kBottom}, {kWidth, kHeight});
    b.Image(panel, "UI/panel");
    // The rows are 32, 32, 34, 22, 28 and 28 high, 176 in all; five gaps of 6 and the padding of
    // 14 and 12 make 232 of the panel's 238. Another row needs a larger kHeight.
    auto& layout = panel.AddComponent<platform::VerticalLayoutGroup>();
    layout.paddingLeft = layout.paddingRight = 12;
    layout.paddingTop = 14;
    layout.paddingBottom = 12;
    layout.spacing = 6;
    Tabs(b, panel);
    Field(b, panel);
    Buttons(b, panel, sound);
    Gauge(b, panel);

    ShowcaseUiRows rows;
    // Pointers to the fields let one loop make both rows; their order here is their order in the
    // panel.
    Text** texts[] = {&rows.clock, &rows.pointer};
    for (Text** text : texts) {
        GameObject& row = b.Row("row", panel, 28);
        b.Image(row, "UI/frame_item").raycastTarget = false;
        *text = &b.Label(row, 15);
    }
    // Row left the rows at the panel's corner with zero width; this gives them their places.
    layout.Layout();
    return rows;
}

void ShowcaseUi::BuildSparkles(platform::Scene& scene, platform::SpriteLibrary& sprites, float x,
                               float y) {
    GameObject& o = scene.CreateObject("sparkles");
    o.transform().SetLocalPosition({x, y, 0});
    auto& sparks = o.AddComponent<platform::ParticleSystem>();
    sparks.SetRandomSeed(11);
    // At 14 a second and at most 1.6 s of life about 22 sparkles live at once, well under this
    // cap.
    sparks.SetMaxParticles(64);
    sparks.SetEmissionRate(14);
    sparks.SetStartLifetime({0.8f, 1.6f});
    sparks.SetStartSpeed({0.3f, 0.8f});
    sparks.SetStartSize({0.25f, 0.45f});
    sparks.SetRotationSpeed({-90.0f, 90.0f});
    sparks.SetStartColor({1, 0.95f, 0.6f, 1}, {1, 0.75f, 0.9f, 1});
    sparks.SetShape({0.5f, 0.5f}, 360.0f);
    // Each sparkle shrinks to a fifth over its life: one that starts at 0.45 ends at 0.09.
    sparks.SetSizeOverLifetime(platform::FloatCurve::Linear(0, 1, 1, 0.2f));
    std::vector<platform::SpritePtr> pictures;
    for (int i = 0; i < 6; ++i) {
        // A picture that is not found is skipped, so the list may hold fewer than six.
        if (auto s = sprites.Get("Effects/sparkle_" + std::to_string(i)))
            pictures.push_back(std::move(s));
    }
    sparks.SetSprites(std::move(pictures));
    sparks.SetSortingOrder(50);
}

}  // namespace game::showcase
