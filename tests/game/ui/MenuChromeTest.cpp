// The menu's chrome and its small helpers: the backdrop and mute button of the menu, the
// steering indicator's triggers, the expanding panel's moves and callbacks, the animation
// replayed when a picture is shown, and an animator's frames shown in a UI picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cat/CatController.h"
#include "data/PlayersDB.h"
#include "platform/anim/Animator.h"
#include "platform/app/FrameDriver.h"
#include "platform/object/Scene.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "scene/screens/UiAnimations.h"
#include "ui/AnimateOnEnable.h"
#include "ui/AnimatedImage.h"
#include "ui/ExpandingButton.h"
#include "ui/GoButton.h"
#include "ui/MainMenu.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Vec2;

class MenuChromeTest : public ::testing::Test {
protected:
    MenuChromeTest() { platform::Time::Reset(); }
    // This body runs before the members are destroyed, so the process-wide tween engine is dealt
    // with while the scene and its objects still exist.
    ~MenuChromeTest() override { platform::TweenEngine::Main().Cancel(nullptr); }

    // The steering indicator's looks, as the run screen has them.
    static std::shared_ptr<const platform::AnimationSet> Looks() {
        // The picture maker ignores the name and returns a new sprite each time, so idle's two
        // frames differ by pointer and a test can tell which one is shown.
        return scene::screens::TriggeredLooks(
            {{"idle", {"a", "b"}, 4.0f, true, ""},
             {"left", {"l"}, 4.0f, true, ""},
             {"right", {"r"}, 4.0f, true, ""}},
            [](std::string_view) { return std::make_shared<platform::Sprite>(); });
    }
    // The animator runs on unscaled time, so its looks keep moving when the time scale is zero.
    platform::Animator& AnimatedObject(const char* name) {
        GameObject& o = scene.CreateObject(name);
        auto& a = o.AddComponent<platform::Animator>();
        a.SetAnimationSet(Looks());
        a.SetUpdateMode(platform::TimeMode::Unscaled);
        return a;
    }
    // The object stays inactive until playersDB and the direction are set, so the component first
    // becomes active with both in place. The same players object is given to GoButton, and it is
    // the only link between the button and this cat.
    CatController& Cat(CatDirection direction) {
        GameObject& c = scene.CreateObject("cat");
        c.SetActive(false);
        auto& cat = c.AddComponent<CatController>();
        cat.playersDB = players;
        cat.catDirection = direction;
        c.SetActive(true);
        return cat;
    }

    platform::Scene scene;
    std::shared_ptr<PlayersDB> players = std::make_shared<PlayersDB>();
    platform::FixedStepClock clock{1.0 / 60.0};
    // Takes the scene and the clock declared above, so it has to come after them. One frame is
    // 1/60 s: RunFor(0.25) is about 15 frames.
    platform::FrameDriver driver{scene, clock};
};

TEST_F(MenuChromeTest, TheBackdropIsOpaqueForANewGameAndClearInTheGameTheMuteButtonGoesInThePause) {
    GameObject& o = scene.CreateObject("menu");
    // Inactive until the pictures and the button are assigned, because the menu sets the backdrop
    // and the mute button as soon as it becomes active.
    o.SetActive(false);
    auto& menu = o.AddComponent<MainMenu>();
    auto& backdrop = scene.CreateObject("backdrop").AddComponent<platform::UiImage>();
    backdrop.color = {0.1f, 0.2f, 0.3f, 0.4f};
    auto& mute = scene.CreateObject("mute").AddComponent<platform::Button>();
    auto& icon = scene.CreateObject("icon").AddComponent<platform::UiImage>();
    menu.background = &backdrop;
    menu.muteButton = &mute;
    menu.muteIcon = &icon;
    menu.mute = std::make_shared<platform::Sprite>();
    menu.unmute = std::make_shared<platform::Sprite>();
    // Hidden first, so that finding it active below shows that the menu itself turned it on.
    mute.gameObject().SetActive(false);
    o.SetActive(true);
    EXPECT_FLOAT_EQ(backdrop.color.a, 1.0f) << "a new game, from the creation step";
    EXPECT_TRUE(mute.gameObject().ActiveSelf());

    struct Case {
        void (MainMenu::*op)();
        float alpha;
        bool muteShown;
    };
    // The order matters, as each step starts from what the last one left. Pause is reached both
    // from a running game and from a new one, where the alpha must drop from 1 to 0, and the step
    // after each Pause must bring the mute button back.
    for (const Case c :
         {Case{&MainMenu::GameActive, 0.0f, true}, Case{&MainMenu::Pause, 0.0f, false},
          Case{&MainMenu::NewGame, 1.0f, true}, Case{&MainMenu::Pause, 0.0f, false},
          Case{&MainMenu::GameActive, 0.0f, true}}) {
        (menu.*c.op)();
        EXPECT_FLOAT_EQ(backdrop.color.a, c.alpha);
        EXPECT_EQ(mute.gameObject().ActiveSelf(), c.muteShown);
    }
    EXPECT_FLOAT_EQ(backdrop.color.b, 0.3f) << "only the alpha changes";
    menu.SetBGTransparency(0.25f);
    EXPECT_FLOAT_EQ(backdrop.color.a, 0.25f);

    menu.Mute();
    EXPECT_EQ(icon.sprite, menu.unmute) << "muted: the button offers to unmute";
    menu.UnMute();
    EXPECT_EQ(icon.sprite, menu.mute);
}

TEST_F(MenuChromeTest, TheSteeringIndicatorShowsTheWayTheCatsGo) {
    platform::Animator& anim = AnimatedObject("go");
    // The animator is already on this object when GoButton is added, and the button relies on that
    // to find it.
    auto& go = anim.gameObject().AddComponent<GoButton>();
    go.playersDB = players;
    EXPECT_EQ(go.anim.Get(), &anim) << "its own animator, found when created";
    CatController& cat = Cat(CatDirection::STRAIGHT);

    // The call only sets a trigger; the animator acts on it in its next update, so a frame is run
    // before each look at the state.
    go.SetLeft();
    driver.RunFrames(1);
    EXPECT_EQ(anim.CurrentStateName(), "left");
    go.SetRight();
    driver.RunFrames(1);
    EXPECT_EQ(anim.CurrentStateName(), "right");
    go.SetIdle();
    driver.RunFrames(1);
    EXPECT_EQ(anim.CurrentStateName(), "idle");

    go.SetRun();  // straight on: no trigger, the look stays
    driver.RunFrames(1);
    EXPECT_EQ(anim.CurrentStateName(), "idle");
    // A trigger left pending would turn the look on some later frame even though the state is
    // still idle now, so both are checked as well.
    EXPECT_FALSE(anim.GetBool("left"));
    EXPECT_FALSE(anim.GetBool("right"));

    // Left turns the cat, and SetRun then picks the look from the cat's direction. That is why the
    // state is read only after SetRun and a frame.
    go.Left();
    EXPECT_EQ(cat.catDirection, CatDirection::LEFT);
    go.SetRun();
    driver.RunFrames(1);
    EXPECT_EQ(anim.CurrentStateName(), "left");
    go.Right();
    EXPECT_EQ(cat.catDirection, CatDirection::RIGHT);
    go.SetRun();
    driver.RunFrames(1);
    EXPECT_EQ(anim.CurrentStateName(), "right");
}

TEST_F(MenuChromeTest, AnExpandingPanelOpensIntoItsWindowAndClosesBackToItsButton) {
    GameObject& o = scene.CreateObject("panel");
    auto& rect = o.AddComponent<platform::RectTransform>();
    rect.SetFixed({0.5f, 0.0f}, {-200, 110}, {96, 96});
    auto& panel = o.AddComponent<ExpandingButton>();
    panel.windowEndSize = {440, 400};
    panel.windowEndPos = {0, 480};
    // The callbacks refer to this local, while the panel lives on in the fixture's scene. Every
    // move must therefore have ended before the test returns; the last RunFor sees to that.
    std::vector<std::string> calls;
    panel.OnExpand.Bind("expand", [&] { calls.emplace_back("expand"); });
    panel.OnHide.Bind("hide", [&] { calls.emplace_back("hide"); });
    // By the end of this frame the panel has noted its button size and place, the ones it goes
    // back to on closing. The rectangle must have its resting layout before then.
    driver.RunFrames(1);
    EXPECT_EQ(panel.buttonStartSize, (Vec2{96, 96}));
    EXPECT_EQ(panel.buttonStartPos, (Vec2{-200, 110}));

    platform::Time::SetTimeScale(0.0f);  // the menu's world is frozen: the move is on real time
    panel.OnClick();
    // Checked halfway: after 0.25 s the width lies strictly between 96 and 440, and after 0.55 s
    // in all the window must be fully open.
    driver.RunFor(0.25);
    EXPECT_GT(rect.Size().x, 96.0f);
    EXPECT_LT(rect.Size().x, 440.0f);
    EXPECT_TRUE(calls.empty()) << "the window's content waits for the open window";
    driver.RunFor(0.3);
    EXPECT_EQ(rect.Size(), (Vec2{440, 400}));
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 480}));
    EXPECT_EQ(calls, (std::vector<std::string>{"expand"}));

    panel.OnClose();
    driver.RunFor(0.2);
    panel.OnClick();  // opened again before it was shut: the close calls nothing
    // Long enough for the interrupted close to have finished too, had it still been running. The
    // second "expand" with no "hide" shows that reopening replaced it.
    driver.RunFor(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"expand", "expand"}));
    panel.OnClose();
    driver.RunFor(0.6);
    EXPECT_EQ(rect.Size(), (Vec2{96, 96}));
    EXPECT_EQ(rect.anchoredPosition, (Vec2{-200, 110}));
    EXPECT_EQ(calls, (std::vector<std::string>{"expand", "expand", "hide"}));
    // The time scale is global and outlives this fixture's scene, so it is put back.
    platform::Time::SetTimeScale(1.0f);
}

TEST_F(MenuChromeTest, APictureReplaysItsEntranceEachTimeItIsShownAndShowsTheAnimatorsFrames) {
    platform::Animator& anim = AnimatedObject("gift");
    GameObject& o = anim.gameObject();
    auto& image = o.AddComponent<platform::UiImage>();
    o.AddComponent<AnimatedImage>();
    // Switched off before AnimateOnEnable is added, so the component is not enabled until its
    // TriggerName is set. The two frames that follow pass with the object hidden.
    o.SetActive(false);
    o.AddComponent<AnimateOnEnable>().TriggerName = "left";
    driver.RunFrames(2);
    o.SetActive(true);
    driver.RunFrames(2);
    EXPECT_EQ(anim.CurrentStateName(), "left");
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite, anim.CurrentClip()->frames[0]) << "the image shows the clip's frame";

    anim.SetTrigger("idle");
    driver.RunFrames(2);
    EXPECT_EQ(image.sprite, anim.CurrentClip()->frames[0]);
    // At 4 pictures a second each one lasts 0.25 s. With the two frames before, about 0.33 s have
    // passed since the trigger, which is past the first picture and short of 0.5 s, where the
    // second one ends.
    driver.RunFor(0.3);  // 4 fps: the second picture
    EXPECT_EQ(image.sprite, anim.CurrentClip()->frames[1]);

    // No frame runs between hiding and showing, so the replay has to come from the enabling itself
    // and not from an update that noticed the object was hidden.
    o.SetActive(false);
    o.SetActive(true);
    driver.RunFrames(1);
    EXPECT_EQ(anim.CurrentStateName(), "left") << "shown again: the entrance again";
}

}  // namespace
}  // namespace game
