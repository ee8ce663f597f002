/*
 * Drives buttons, toggles and input fields the way a player would: a scripted device supplies
 * presses and typing, and FrameDriver runs whole frames so that UiEventSystem passes them to the
 * widgets. Input takes effect only when a frame runs, so tests queue it, run frames and then look
 * at widget state or at the order of recorded callbacks. Input and Time are global, so the fixture
 * resets the clock and installs its own device before each test and removes the device afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/FrameDriver.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"

namespace platform {
namespace {

// A 540 x 960 canvas with a full-screen backdrop image and widgets placed on it.
class UiInteractionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        input.SetScreen({540, 960});
        Input::Install(&input);
        canvasObject.AddComponent<Canvas>();
        scene.CreateObject("events").AddComponent<UiEventSystem>();
        // Created before the widgets and so drawn behind them. It has no handler, so a press
        // outside the widgets lands on it and triggers no callback.
        GameObject& backdrop = scene.CreateObject("backdrop", &canvasObject);
        backdrop.AddComponent<RectTransform>().SetStretch();
        backdrop.AddComponent<UiImage>();
    }
    // Runs before the fixture's members are destroyed, so the global Input does not keep a pointer
    // to a dead device.
    void TearDown() override { Input::Install(nullptr); }

    // Builds an image with the widget on top of it. The image is what a press hits, and the widget
    // is what handles it.
    template <class Widget>
    Widget& Place(const char* name, UiRect r, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent ? parent : &canvasObject);
        auto& rt = o.AddComponent<RectTransform>();
        // With anchors and pivot in the parent's lower-left corner, position and size are simply
        // the rectangle's own numbers: {100, 100, 200, 80} covers 100..300 by 100..180. Under a
        // parent other than the canvas they count from that parent's corner.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        o.AddComponent<UiImage>();
        return o.AddComponent<Widget>();
    }
    // Press, move and release each get a frame of their own, so leaving a widget is noticed before
    // the release.
    void Tap(Vec2 down, Vec2 up) {
        input.PointerDown(down);
        driver.RunFrame();
        input.MovePointer(up);
        driver.RunFrame();
        input.PointerUp();
        driver.RunFrame();
    }

    ScriptedInput input;
    Scene scene;
    // The initializers below use earlier members: canvasObject needs scene, and driver needs scene
    // and clock. Reordering the declarations would use them before they exist.
    GameObject& canvasObject = scene.CreateObject("canvas");
    FixedStepClock clock;
    FrameDriver driver{scene, clock};
    std::vector<std::string> calls;
};

TEST_F(UiInteractionTest, ButtonSequenceAndClickOnlyWhenReleasedOverIt) {
    Button& play = Place<Button>("play", {100, 100, 200, 80});
    play.onPointerDown.Bind("down", [&] { calls.push_back("down"); });
    play.onPointerExit.Bind("exit", [&] { calls.push_back("exit"); });
    play.onPointerUp.Bind("up", [&] { calls.push_back("up"); });
    play.onClick.Bind("click", [&] { calls.push_back("click"); });

    Tap({150, 120}, {160, 130});
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "click"}));
    calls.clear();
    Tap({150, 120}, {500, 900});  // dragged off before letting go
    // The pressed button still gets "up" although the pointer has left it; only the click is
    // withheld.
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "exit", "up"}));
    calls.clear();
    Tap({20, 20}, {150, 120});  // pressed elsewhere, released over it
    EXPECT_TRUE(calls.empty());

    play.SetInteractable(false);
    Tap({150, 120}, {150, 120});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(play.gameObject().GetComponent<UiImage>()->color, play.disabledColor);
}

TEST_F(UiInteractionTest, ButtonShowsTheSpriteOfItsState) {
    Button& play = Place<Button>("play", {100, 100, 200, 80});
    UiImage& image = *play.gameObject().GetComponent<UiImage>();
    const auto normal = std::make_shared<Sprite>(), pressed = std::make_shared<Sprite>();
    play.normalSprite = normal;
    play.pressedSprite = pressed;
    // The sprites are assigned as plain fields, so ShowState is called to put the current one on
    // the image.
    play.ShowState();
    EXPECT_EQ(image.sprite, normal);
    input.PointerDown({150, 120});
    driver.RunFrame();
    EXPECT_EQ(image.sprite, pressed);
    input.MovePointer({500, 900});
    driver.RunFrame();
    EXPECT_EQ(image.sprite, normal) << "dragged off: not pressed any more";
    input.PointerUp();
    driver.RunFrame();
    play.SetInteractable(false);
    EXPECT_EQ(image.sprite, normal) << "no disabled sprite: the normal one";
}

TEST_F(UiInteractionTest, TheTopmostTargetInDrawOrderCatchesThePress) {
    Button& under = Place<Button>("under", {100, 100, 200, 200});
    Button& over = Place<Button>("over", {150, 150, 200, 200});  // drawn later: in front
    under.onClick.Bind("u", [&] { calls.push_back("under"); });
    over.onClick.Bind("o", [&] { calls.push_back("over"); });
    // under covers 100..300 and over covers 150..350 on both axes. (200, 200) lies in both and
    // (120, 120) only in under.
    Tap({200, 200}, {200, 200});
    Tap({120, 120}, {120, 120});
    EXPECT_EQ(calls, (std::vector<std::string>{"over", "under"}));

    // A child image without a handler passes the press to the handler above it.
    GameObject& icon = scene.CreateObject("icon", &over.gameObject());
    auto& rt = icon.AddComponent<RectTransform>();
    rt.sizeDelta = {20, 20};
    icon.AddComponent<UiImage>();
    calls.clear();
    // (250, 250) is the middle of over and also lies inside under, which must not get the click.
    Tap({250, 250}, {250, 250});
    EXPECT_EQ(calls, (std::vector<std::string>{"over"}));

    // A non-target image lets presses through; the inactive button is skipped.
    over.gameObject().GetComponent<UiImage>()->raycastTarget = false;
    icon.SetActive(false);
    calls.clear();
    // Only the icon is inactive now. over itself is still active but its image is no longer a
    // target, so the press falls through to under.
    Tap({200, 200}, {200, 200});
    EXPECT_EQ(calls, (std::vector<std::string>{"under"}));
}

TEST_F(UiInteractionTest, TogglesFlipAndAGroupKeepsOneOn) {
    GameObject& tabs = scene.CreateObject("tabs", &canvasObject);
    tabs.AddComponent<RectTransform>().SetStretch();
    auto& group = tabs.AddComponent<ToggleGroup>();
    Toggle& skins = Place<Toggle>("skins", {0, 0, 100, 50}, &tabs);
    Toggle& eyes = Place<Toggle>("eyes", {100, 0, 100, 50}, &tabs);
    skins.SetGroup(&group);
    eyes.SetGroup(&group);
    skins.SetIsOn(true);
    // Added to eyes alone and after the setup, so switching skins on or off leaves no trace in
    // calls.
    eyes.onValueChanged.Add([&](bool on) { calls.push_back(on ? "eyes on" : "eyes off"); });

    Tap({150, 25}, {150, 25});
    EXPECT_TRUE(eyes.IsOn());
    EXPECT_FALSE(skins.IsOn());
    Tap({150, 25}, {150, 25});
    EXPECT_TRUE(eyes.IsOn()) << "the last one on cannot be switched off";
    // The refused second tap must not report a change either, hence a single entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"eyes on"}));
}

TEST_F(UiInteractionTest, InputFieldTakesTypedTextUntilAPressElsewhere) {
    InputField& name = Place<InputField>("name", {50, 400, 300, 60});
    GameObject& label = scene.CreateObject("label", &name.gameObject());
    label.AddComponent<RectTransform>();
    name.textComponent = &label.AddComponent<Text>();
    name.characterLimit = 6;
    std::string ended;
    name.onEndEdit.Add([&](std::string_view t) { ended = t; });

    // This text is still queued when the tap begins, and it must be discarded even though the tap
    // gives the field focus: none of it shows up below.
    UiEventSystem::QueueText("ignored");  // nothing is focused yet
    Tap({100, 420}, {100, 420});
    ASSERT_TRUE(name.IsFocused());
    UiEventSystem::QueueText("Мурка\n");
    UiEventSystem::QueueText("!!");
    driver.RunFrame();
    // The limit counts characters, not bytes. The five Cyrillic letters take ten bytes in UTF-8,
    // yet there is still room for one "!".
    EXPECT_EQ(name.GetText(), "Мурка!") << "control characters dropped, cut at 6 characters";
    UiEventSystem::QueueKey(EditKey::Backspace);
    driver.RunFrame();
    EXPECT_EQ(label.GetComponent<Text>()->GetText(), "Мурка");

    // Lands on the backdrop. Losing focus this way ends the edit and hands the final text to
    // onEndEdit.
    Tap({500, 50}, {500, 50});
    EXPECT_FALSE(name.IsFocused());
    EXPECT_EQ(ended, "Мурка");

    // 0xC3 announces a two-byte character, but "(" cannot continue one, so only the lead byte goes
    // and "(" stays. 0xFF never occurs in valid UTF-8.
    name.SetText("ab\xC3(\xFFz");
    EXPECT_EQ(name.GetText(), "ab(z") << "broken UTF-8 bytes are dropped";
}

TEST_F(UiInteractionTest, InputFieldTypesFromTheDeviceAndAsksForTextOnlyWhileFocused) {
    InputField& name = Place<InputField>("name", {50, 400, 300, 60});
    InputField& other = Place<InputField>("other", {50, 600, 300, 60});
    std::vector<std::string> ended;
    name.onEndEdit.Add([&](std::string_view t) { ended.emplace_back(t); });

    input.TypeText("lost");  // nothing focused: typing goes nowhere
    driver.RunFrame();
    EXPECT_FALSE(input.TextEntryActive());

    Tap({100, 420}, {100, 420});
    ASSERT_TRUE(name.IsFocused());
    EXPECT_TRUE(input.TextEntryActive());
    input.TypeText("Вась");
    driver.RunFrame();
    input.TypeText("ka");
    // Text and key arrive in the same frame, and the text has to be applied first. "Васьka" then
    // loses its "a"; the other order would erase "ь" and leave "ka" at the end.
    input.PressKey(Key::Backspace);  // typed first, then erased
    driver.RunFrame();
    input.ReleaseKey(Key::Backspace);
    driver.RunFrame();
    EXPECT_EQ(name.GetText(), "Васьk");

    // Focus moves to the other field: entry stays on, the first edit ends.
    Tap({100, 620}, {100, 620});
    EXPECT_TRUE(other.IsFocused());
    EXPECT_FALSE(name.IsFocused());
    EXPECT_TRUE(input.TextEntryActive());
    // Exactly one entry: the edit ends once, with the text it had when focus moved.
    EXPECT_EQ(ended, (std::vector<std::string>{"Васьk"}));

    input.TypeText("x");
    input.PressKey(Key::Return);
    driver.RunFrame();
    // "x" and Return share a frame, so the text must go in before Return ends the edit, or the
    // last typed characters would be lost.
    EXPECT_EQ(other.GetText(), "x");
    EXPECT_FALSE(other.IsFocused()) << "Return ends the edit";
    EXPECT_FALSE(input.TextEntryActive());
    input.ReleaseKey(Key::Return);
    input.TypeText("y");
    driver.RunFrame();
    EXPECT_EQ(other.GetText(), "x");
}

}  // namespace
}  // namespace platform
