#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../render/RecordingRenderer.h"
#include "platform/object/Scene.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOverlay.h"

namespace platform {
namespace {

// Two canvases on a 1080 x 1920 screen (twice the reference size): the UI is drawn back to
// front, after the scene, images as quads and texts at their rectangles, scaled.
TEST(UiOverlay, DrawsCanvasesBackToFrontOverThePicture) {
    Scene scene;
    const auto makeCanvas = [&](const char* name, int order) -> GameObject& {
        GameObject& o = scene.CreateObject(name);
        auto& c = o.AddComponent<Canvas>();
        c.SetScreenSize(1080, 1920);
        c.sortingOrder = order;
        return o;
    };
    GameObject& front = makeCanvas("front", 5);
    GameObject& back = makeCanvas("back", 0);

    GameObject& panel = scene.CreateObject("panel", &back);
    panel.AddComponent<RectTransform>().SetFixed({0, 0}, {100, 100}, {200, 100});
    auto frame = std::make_shared<Sprite>();
    frame->texture = 42;
    frame->rect = {0, 0, 64, 64};
    frame->border = {8, 8, 8, 8};
    panel.AddComponent<UiImage>().sprite = frame;
    GameObject& label = scene.CreateObject("label", &panel);
    label.AddComponent<RectTransform>().SetStretch();
    label.AddComponent<Text>().SetText("Hello");
    GameObject& hidden = scene.CreateObject("hidden", &panel);
    hidden.AddComponent<RectTransform>();
    hidden.AddComponent<Text>();  // empty: nothing to draw

    GameObject& badge = scene.CreateObject("badge", &front);
    badge.AddComponent<RectTransform>();
    badge.AddComponent<UiImage>().color = {1, 0, 0, 1};

    scene.CreateObject("ui").AddComponent<UiOverlay>();
    test::RecordingRenderer renderer;
    SceneRenderer sceneRenderer(renderer);
    sceneRenderer.RenderFrame(scene);

    std::vector<std::string> ui;
    bool afterClear = false;
    for (const std::string& call : renderer.calls) {
        if (call == "clear")
            afterClear = true;
        else if (afterClear && (call.starts_with("quad") || call.starts_with("text")))
            ui.push_back(call);
    }
    std::vector<std::string> expected(9, "quad 42");
    expected.push_back("text Hello");
    expected.push_back("quad 0");
    EXPECT_EQ(ui, expected);
    // The panel (pivot in the middle, so its corner is at 0, 50 canvas units): 8 sprite
    // pixels of its corner are 16 screen pixels at scale 2.
    ASSERT_FALSE(renderer.quads.empty());
    EXPECT_EQ(renderer.quads[0].rect, (Rect{0, 100, 16, 16}));
    EXPECT_EQ(sceneRenderer.LastFrame().overlays, 1u);
}

}  // namespace
}  // namespace platform
