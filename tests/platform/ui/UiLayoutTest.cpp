/*
 * Checks where rectangles end up on a 540 x 960 canvas whose y axis points up. A RectTransform
 * works out its place from its parent's rectangle, its anchors, pivot, offset and scale; a layout
 * group and a size tween change those inputs, and the tests then read WorldRect again. The
 * expected numbers rely on the screen size set by the fixture, where one canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include "platform/object/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {

class UiLayoutTest : public ::testing::Test {
protected:
    // The members below are initialized before this body runs, so canvas already refers to a live
    // component. That also fixes their order: root needs scene, and canvas needs root.
    UiLayoutTest() { canvas.SetScreenSize(540, 960); }
    RectTransform& Add(GameObject& parent, const char* name) {
        return scene.CreateObject(name, &parent).AddComponent<RectTransform>();
    }
    Scene scene;
    GameObject& root = scene.CreateObject("canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
};

TEST_F(UiLayoutTest, AnchorsPivotAndOffsetPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiRect expected;
    };
    // The pivot is the point of the rectangle that sits at anchor plus offset. In the second case
    // it is at (0 + 10, 960 - 20), and as it is the top edge, y = 940 - 50 = 890. Between separate
    // anchors sizeDelta is added to the stretched size, so -40 gives 540 - 40 = 500.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {220, 455, 100, 50}},
        {"top-left corner, pivot at its top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -20},
         {100, 50},
         {10, 890, 100, 50}},
        {"bottom-right, pivot bottom-right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-5, 5},
         {40, 40},
         {495, 5, 40, 40}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -60},
         {20, 30, 500, 900}},
        {"top band stretched across",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 120},
         {0, 840, 540, 120}},
    };
    for (const Case& c : cases) {
        // Earlier cases stay in the scene as siblings, which does not matter because nothing here
        // arranges the canvas's children.
        RectTransform& rt = Add(root, c.what);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt.WorldRect(), c.expected) << c.what;
    }
}

TEST_F(UiLayoutTest, ChildrenFollowTheirParentAndScaleAroundThePivot) {
    RectTransform& panel = Add(root, "panel");
    panel.SetFixed({0.5f, 0.5f}, {0, 100}, {300, 200});  // 120..420 x 480..680
    RectTransform& close = Add(panel.gameObject(), "close");
    close.anchorMin = close.anchorMax = close.pivot = {1, 1};
    close.sizeDelta = {40, 40};
    EXPECT_EQ(close.WorldRect(), (UiRect{380, 640, 40, 40}));
    panel.anchoredPosition = {0, 0};
    EXPECT_EQ(close.WorldRect(), (UiRect{380, 540, 40, 40})) << "nothing is cached";

    close.transform().SetLocalScale({1.5f, 1.5f, 1});
    // The top-right corner stays at (420, 580) while 40 grows to 60, so the lower-left corner
    // moves to (360, 520).
    EXPECT_EQ(close.WorldRect(), (UiRect{360, 520, 60, 60})) << "scaled around its top-right pivot";

    panel.SetSize({100, 100});
    EXPECT_EQ(panel.WorldRect(), (UiRect{220, 430, 100, 100}));
}

TEST_F(UiLayoutTest, CanvasKeepsProportionsOnOtherWindowShapes) {
    struct Case {
        int w, h;
        float scale;
    };
    // These windows have the canvas's own proportions, so both ratios agree and the canvas stays
    // 540 wide: 1080 / 2 or 270 / 0.5.
    for (const Case& c : {Case{540, 960, 1.0f}, Case{1080, 1920, 2.0f}, Case{270, 480, 0.5f}}) {
        canvas.SetScreenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas.Scale(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas.CanvasRect().width, 540.0f);
    }
    // A wider window at match 0.5: the geometric mean of the two ratios.
    canvas.SetScreenSize(1080, 960);
    // Width ratio 1080 / 540 = 2, height ratio 960 / 960 = 1, and the mean is sqrt(2 * 1).
    EXPECT_NEAR(canvas.Scale(), std::sqrt(2.0f), 1e-5f);
    canvas.match = 1.0f;  // follow the height only
    EXPECT_FLOAT_EQ(canvas.Scale(), 1.0f);
    // With the height ratio of 1 in charge, the extra window width becomes extra canvas units.
    EXPECT_FLOAT_EQ(canvas.CanvasRect().width, 1080.0f);
}

TEST_F(UiLayoutTest, VerticalLayoutStacksActiveRowsTopDown) {
    RectTransform& list = Add(root, "list");
    list.SetFixed({0.5f, 0.5f}, {0, 0}, {200, 400});  // 170..370 x 280..680
    auto& layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.paddingTop = 10;
    layout.paddingLeft = 5;
    layout.paddingRight = 5;
    layout.spacing = 4;
    RectTransform* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = &Add(list.gameObject(), "row");
        // Heights are 50, 60 and 70, so a row placed in the wrong slot shows. The width of 0 is
        // replaced by the layout: 200 - 5 - 5 = 190.
        rows[i]->sizeDelta = {0, 50.0f + 10.0f * static_cast<float>(i)};
    }
    rows[1]->gameObject().SetActive(false);
    layout.Layout();
    // Rows hang from the list's top edge at 680. The first ends at 680 - 10 - 50 = 620, the next
    // active one at 620 - 4 - 70 = 546.
    EXPECT_EQ(rows[0]->WorldRect(), (UiRect{175, 620, 190, 50}));
    EXPECT_EQ(rows[2]->WorldRect(), (UiRect{175, 546, 190, 70}))
        << "the inactive row takes no room";
    // Spacing counts only between active rows, so two rows add one gap of 4.
    EXPECT_FLOAT_EQ(layout.ContentHeight(), 10 + 50 + 4 + 70);
}

}  // namespace
}  // namespace platform

#include "platform/tween/TweenEngine.h"
#include "platform/ui/UiTweens.h"

namespace platform {
namespace {

// The tween counts the second argument of Update, the real time, and ignores the first. The engine
// is not owned by the fixture and the callback captures a local by reference, so the tween has to
// finish before the test returns.
TEST_F(UiLayoutTest, WindowOpensThroughASizeTweenOnRealTime) {
    RectTransform& window = Add(root, "window");
    window.SetFixed({0.5f, 0.5f}, {0, 0}, {0, 0});
    bool opened = false;
    UiTweens::Size(window, {0, 0}, {400, 300}, 1.0f).SetRealTime(true).OnComplete([&] {
        opened = true;
    });
    TweenEngine& tweens = TweenEngine::Main();
    tweens.Update(0.0f, 0.0f);  // starts: sets the start value
    tweens.Update(0.0f, 0.5f);  // frozen world, real time runs
    // Half of the one-second duration has passed, so the width is half of 400.
    EXPECT_NEAR(window.Size().x, 200.0f, 1e-3f);
    tweens.Update(0.0f, 0.5f);
    EXPECT_TRUE(opened);
    // The window grows around its centre at (270, 480): 270 - 200 = 70 and 480 - 150 = 330.
    EXPECT_EQ(window.WorldRect(), (UiRect{70, 330, 400, 300}));
}

}  // namespace
}  // namespace platform
