// Which open window the back key closes: the one drawn last (canvas sorting order, then
// hierarchy order), whatever order they were opened in; each press is routed once, however
// many components ask in that frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BackKey.h"
#include "core/BackKeyTarget.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"

namespace game {
namespace {

class BackKeyTest : public ::testing::Test {
protected:
    BackKeyTest() {
        platform::Time::Reset();
        BackKey::ResetForTesting();
        platform::Input::Install(&input);
    }
    ~BackKeyTest() override { platform::Input::Install(nullptr); }

    platform::GameObject& Canvas(const char* name, int order) {
        platform::GameObject& c = scene.CreateObject(name);
        c.AddComponent<platform::Canvas>().sortingOrder = order;
        return c;
    }
    // A window under `parent`, closed (hidden) by the back key; it records the closing.
    platform::GameObject& Window(platform::GameObject& parent, const std::string& name) {
        platform::GameObject& w = scene.CreateObject(name, &parent);
        w.SetActive(false);
        const platform::Handle<platform::GameObject> h(&w);
        w.AddComponent<BackKeyTarget>().OnBack.Bind("Close", [this, h, name] {
            closed.push_back(name);
            if (platform::GameObject* o = h.Get())
                o->SetActive(false);
        });
        return w;
    }
    void NextFrame() {
        input.Poll();
        platform::Time::BeginFrame(1.0 / 60.0);
    }
    // A frame in which the key went down (let go in the frame before).
    void PressInFrame() {
        input.ReleaseKey(platform::Key::Escape);
        NextFrame();
        input.PressKey(platform::Key::Escape);
        NextFrame();
    }

    platform::ScriptedInput input;
    platform::Scene scene;
    std::vector<std::string> closed;
};

TEST_F(BackKeyTest, TheWindowDrawnLastClosesFirst) {
    platform::GameObject& front = Canvas("front", 10);
    platform::GameObject& back = Canvas("back", 0);
    platform::GameObject& overlay = Window(front, "overlay");
    platform::GameObject& page = Window(back, "page");
    platform::GameObject& inner = Window(page, "inner");  // a child is drawn over its parent
    platform::GameObject& later = Window(back, "later");  // a later sibling over the page
    for (platform::GameObject* w : {&overlay, &later, &inner, &page})  // opened in this order
        w->SetActive(true);
    for (int i = 0; i < 5; ++i) {
        PressInFrame();
        BackKey::Route();
    }
    EXPECT_EQ(closed, (std::vector<std::string>{"overlay", "later", "inner", "page"}));
    EXPECT_EQ(BackKey::Topmost(), nullptr);
}

TEST_F(BackKeyTest, APressIsRoutedOnceAFrameAndReachesTheScreenOnlyWithNoWindowOpen) {
    platform::GameObject& root = Canvas("ui", 0);
    Window(root, "one").SetActive(true);
    Window(root, "two").SetActive(true);
    PressInFrame();
    EXPECT_FALSE(BackKey::PressedForScreen()) << "a window took it";
    BackKey::Route();
    EXPECT_FALSE(BackKey::PressedForScreen());
    EXPECT_EQ(closed, (std::vector<std::string>{"two"})) << "one window a press";

    NextFrame();
    EXPECT_FALSE(BackKey::PressedForScreen()) << "no press this frame";
    EXPECT_EQ(closed.size(), 1u);

    PressInFrame();
    BackKey::Route();
    PressInFrame();
    EXPECT_TRUE(BackKey::PressedForScreen()) << "nothing open: the screen's own press";
    EXPECT_EQ(closed, (std::vector<std::string>{"two", "one"}));
}

}  // namespace
}  // namespace game
