/*
 * Builds the common UI pieces that screens are assembled from. Box and Fill create a child object
 * with its rectangle, Picture and TextOn put a graphic on an object, and the larger helpers
 * combine these with a button, toggle or input field. Everything is created in the parent's own
 * scene, and the returned reference lets the caller bind events or change settings afterwards. No
 * state is kept here between calls.
 */
#include "scene/screens/ScreenKit.h"

#include "core/BackKeyTarget.h"
#include "platform/object/Scene.h"
#include "scene/SpriteLookup.h"

namespace game::scene::screens {

using platform::GameObject;
using platform::Vec2;

GameObject& Box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                Vec2 size) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<platform::RectTransform>().SetFixed(anchor, position, size);
    return o;
}

GameObject& Fill(GameObject& parent, const std::string& name) {
    GameObject& o = parent.scene().CreateObject(name, &parent);
    o.AddComponent<platform::RectTransform>().SetStretch();
    return o;
}

// The sprite stays null when the name is empty or FindSprite has nothing for it, and only then is
// the fallback colour applied. With a sprite found, the image keeps its default colour, so the art
// is not tinted by the fallback.
platform::UiImage& Picture(GameObject& o, std::string_view sprite, platform::Color fallback) {
    auto& image = o.AddComponent<platform::UiImage>();
    image.sprite = sprite.empty() ? nullptr : FindSprite(sprite);
    if (!image.sprite)
        image.color = fallback;
    return image;
}

namespace {

platform::Text& TextOn(GameObject& o, int fontSize, bool bold) {
    auto& text = o.AddComponent<platform::Text>();
    text.SetColor(platform::Color::White());
    text.SetFontSize(fontSize);
    if (bold)
        text.SetFont(platform::Text::kBoldFont);
    return text;
}

}  // namespace

platform::Text& Plain(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                      Vec2 size, int fontSize, bool bold) {
    return TextOn(Box(parent, name, anchor, position, size), fontSize, bold);
}

platform::LocalizedText& Phrase(GameObject& parent, const std::string& name,
                                std::string_view phrase, Vec2 anchor, Vec2 position, Vec2 size,
                                int fontSize, bool bold) {
    // Box comes first because both text components go on the object it makes. Refresh follows
    // SetPhrase so that the phrase is written out now rather than at the next change of language.
    GameObject& o = Box(parent, name, anchor, position, size);
    TextOn(o, fontSize, bold).SetWrap(true);
    auto& l = o.AddComponent<platform::LocalizedText>();
    l.SetPhrase(phrase);
    l.Refresh();
    return l;
}

platform::Button& TextButton(GameObject& parent, const std::string& name, std::string_view colour,
                             std::string_view phrase, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = Box(parent, name, anchor, position, size);
    // The colour is part of the sprite name, so "green" looks up UI/btn_green_normal,
    // UI/btn_green_pressed and UI/btn_green_disabled. A new colour needs art under all three
    // names.
    const std::string base = "UI/btn_" + std::string(colour);
    Picture(o, base + "_normal", {0.2f, 0.5f, 0.25f, 0.95f});
    auto& button = o.AddComponent<platform::Button>();
    button.normalSprite = FindSprite(base + "_normal");
    button.pressedSprite = FindSprite(base + "_pressed");
    button.disabledSprite = FindSprite(base + "_disabled");
    // The label's font follows the button's height, cut down to a whole number: a height of 56
    // gives 16.8, so size 16.
    auto& label = Phrase(o, name + " label", phrase, {0.5f, 0.5f}, {0, 4}, size,
                         static_cast<int>(size.y * 0.3f), true);
    // Phrase turns wrapping on for its texts; a button's label is kept to one line, so it is
    // turned off again here.
    label.gameObject().GetComponent<platform::Text>()->SetWrap(false);
    return button;
}

platform::Button& IconButton(GameObject& parent, const std::string& name, std::string_view icon,
                             Vec2 anchor, Vec2 position, float size) {
    GameObject& o = Box(parent, name, anchor, position, {size, size});
    Picture(o, "UI/btn_round_blue_normal", {0.2f, 0.3f, 0.6f, 0.95f});
    auto& button = o.AddComponent<platform::Button>();
    button.normalSprite = FindSprite("UI/btn_round_blue_normal");
    button.pressedSprite = FindSprite("UI/btn_round_blue_pressed");
    GameObject& i = Box(o, name + " icon", {0.5f, 0.5f}, {0, 2}, {size * 0.6f, size * 0.6f});
    // The icon lies over the button, so it must not take the pointer, or presses on the middle
    // would land on the icon's image instead of the round one below.
    Picture(i, icon, {1, 1, 1, 1}).raycastTarget = false;
    return button;
}

platform::Toggle& Switch(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position) {
    GameObject& o = Box(parent, name, anchor, position, {110, 56});
    Picture(o, "UI/toggle_off", {0.3f, 0.3f, 0.35f, 1});
    // The "on" picture is stretched over the "off" one and handed to the toggle as its graphic, so
    // the off picture can stay in place underneath. It ignores the pointer, leaving presses to the
    // object that carries the toggle.
    GameObject& on = Fill(o, name + " on");
    auto& onImage = Picture(on, "UI/toggle_on", {0.3f, 0.8f, 0.4f, 1});
    onImage.raycastTarget = false;
    auto& toggle = o.AddComponent<platform::Toggle>();
    toggle.graphic = &onImage;
    return toggle;
}

platform::InputField& Field(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                            Vec2 size) {
    GameObject& o = Box(parent, name, anchor, position, size);
    Picture(o, "UI/input_field", {0.9f, 0.9f, 0.9f, 1});
    GameObject& t = Fill(o, name + " text");
    auto& text = TextOn(t, 22, false);
    // The field's plate is light, unlike the dark ones elsewhere, so the white set by TextOn is
    // replaced with a dark colour.
    text.SetColor({0.1f, 0.1f, 0.15f, 1});
    auto& field = o.AddComponent<platform::InputField>();
    field.textComponent = &text;
    field.characterLimit = 12;
    return field;
}

GameObject& Shade(GameObject& parent, const std::string& name, float alpha) {
    GameObject& s = Fill(parent, name);
    // The empty sprite name makes Picture take the fallback, which is how alpha reaches the image.
    Picture(s, "", {0.02f, 0.02f, 0.05f, alpha});
    return s;
}

platform::Button& TapArea(GameObject& o) {
    // The picture has to be on the object before this call, because its colour is read once here.
    // A later change to the image's colour does not reach the button's normal and pressed colours.
    const auto* image = o.GetComponent<platform::UiImage>();
    const platform::Color colour = image != nullptr ? image->color : platform::Color::White();
    auto& b = o.AddComponent<platform::Button>();
    b.normalColor = b.pressedColor = colour;
    b.ShowState();
    return b;
}

void CloseOnBack(GameObject& open, platform::Button& close) {
    // The handle is checked at each press, so a close button that is gone is skipped. onClick is
    // read at that moment too, so listeners bound after this call also run.
    const platform::Handle<platform::Button> h(&close);
    open.AddComponent<BackKeyTarget>().OnBack.Bind("Button.onClick", [h] {
        if (platform::Button* b = h.Get())
            b->onClick.Invoke();
    });
}

platform::Text& Counter(GameObject& parent, const std::string& name, std::string_view icon,
                        Vec2 anchor, Vec2 position, float width) {
    GameObject& plate = Box(parent, name, anchor, position, {width, 56});
    Picture(plate, "UI/panel_dark", {0.08f, 0.08f, 0.12f, 0.8f}).raycastTarget = false;
    GameObject& i = Box(plate, name + " icon", {0.0f, 0.5f}, {30, 0}, {40, 40});
    Picture(i, icon, {1, 1, 1, 1}).raycastTarget = false;
    // The text is 60 narrower than the plate and shifted 20 right to leave room for the icon.
    // Measured from centres, a width of 200 puts the icon at 10 to 50 and the text at 50 to 190.
    // The width must therefore stay above 60.
    auto& text = Plain(plate, name + " value", {0.5f, 0.5f}, {20, 0}, {width - 60, 50}, 28, true);
    return text;
}

}  // namespace game::scene::screens
