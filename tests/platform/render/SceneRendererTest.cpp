/*
 * Checks the order of work in a rendered frame: the scene is drawn into a target, image passes
 * carry the picture from target to target, overlays go on top and the result is presented. A
 * recording renderer notes the device calls as strings and the test passes write into that same
 * list, so one comparison covers the whole sequence. Other tests follow how long the targets live
 * and what the null renderer measures and refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ImagePass.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
namespace {

// Needs the device's own list before a frame runs, so that its line stands among the device calls
// in the order they happened. CopyImage then adds a quad with the source's id: "pass 1->2", then
// "quad 1".
struct Pass : ImagePass {
    std::vector<std::string>* calls = nullptr;
    bool active = true;
    bool ImagePassActive() const override { return active; }
    void RenderImage(Renderer& r, TextureId source, TextureId destination) override {
        calls->push_back("pass " + std::to_string(source) + "->" + std::to_string(destination));
        CopyImage(r, source);
    }
};

struct Overlay : ScreenOverlay {
    std::string name;
    explicit Overlay(std::string n) : name(std::move(n)) {}
    void DrawOverlay(Renderer& r) override {
        QuadDraw q;
        // The id comes from the length of the name: "late" gives 104, "e" 101 and "hud" 103, so
        // overlays used together need names of different lengths.
        q.texture = 100 + static_cast<TextureId>(name.size());
        Rect clip{0, 0, 10, 10};
        r.SetClipRect(&clip);  // the scene renderer lifts it afterwards
        r.DrawQuad(q);
    }
};

class SceneRendererTest : public ::testing::Test {
protected:
    Camera& AddCamera(Scene& s) {
        GameObject& o = s.CreateObject("camera");
        o.SetTag("MainCamera");
        auto& c = o.AddComponent<Camera>();
        c.SetBackgroundColor({0.2f, 0.3f, 0.4f, 1});
        c.SetPixelSize(540, 960);
        return c;
    }
    void AddSprite(Scene& s, TextureId texture, int order) {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture;
        sprite->rect = {0, 0, 10, 10};
        auto& r = s.CreateObject("sprite").AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetSortingOrder(order);
    }

    test::RecordingRenderer device;
};

// Two targets take turns. The scene goes into 1, the first pass reads 1 and writes 2, the second
// reads 2 and writes 1, so the picture is back in 1 for the overlays and for presenting. Target 2
// is made when the first pass needs it.
TEST_F(SceneRendererTest, DrawsTheSceneThenThePassesThenTheOverlaysAndPresentsTheResult) {
    Scene scene;
    Camera& camera = AddCamera(scene);
    AddSprite(scene, 50, 2);
    AddSprite(scene, 40, 1);
    Pass first, skipped, second;
    first.calls = skipped.calls = second.calls = &device.calls;
    skipped.active = false;
    camera.AddImagePass(first);
    camera.AddImagePass(skipped);
    camera.AddImagePass(second);
    camera.AddImagePass(first);  // twice: still once
    Overlay late("late"), early("e");
    // Registered first but drawn last: the overlay that keeps the default order goes before it.
    late.SetOverlayOrder(5);
    late.RegisterOverlay();
    early.RegisterOverlay();

    SceneRenderer renderer(device);
    renderer.RenderFrame(scene);
    const std::vector<std::string> expected = {
        "new target 1", "target 1", "clear",     "quad 40",  "quad 50",  "new target 2",
        "target 2",     "clear",    "pass 1->2", "quad 1",   "target 1", "clear",
        "pass 2->1",    "quad 2",   "target 1",  "clip",     "quad 101", "unclip",
        "clip",         "quad 104", "unclip",    "present 1"};
    EXPECT_EQ(device.calls, expected);
    EXPECT_EQ(device.lastClear, Color::Clear()) << "pass targets start transparent";
    EXPECT_EQ(renderer.LastImage(), 1u);
    EXPECT_EQ(renderer.LastFrame().sprites, 2u);
    EXPECT_EQ(renderer.LastFrame().passes, 2u);
    EXPECT_EQ(renderer.LastFrame().overlays, 2u);

    camera.RemoveImagePass(first);
    camera.RemoveImagePass(second);
    device.calls.clear();
    renderer.RenderFrame(scene);
    EXPECT_EQ(device.calls.front(), "target 1") << "the targets are made once";
    EXPECT_EQ(device.calls.back(), "present 1");
}

TEST_F(SceneRendererTest, WithoutACameraOfItsOwnTheSceneIsBlackButOverlaysStillDraw) {
    Scene elsewhere;
    AddCamera(elsewhere);
    Scene scene;
    AddSprite(scene, 50, 0);
    // Overlays register without naming a scene, so this one is drawn although the rendered scene
    // has no camera.
    Overlay hud("hud");
    hud.RegisterOverlay();
    SceneRenderer renderer(device);
    renderer.RenderFrame(scene);
    EXPECT_EQ(device.lastClear, Color::Black());
    EXPECT_EQ(device.quads.size(), 1u);
    EXPECT_EQ(device.quads[0].texture, 103u) << "only the overlay";
    hud.UnregisterOverlay();
}

TEST_F(SceneRendererTest, ReleasesItsTargetsAndRunsOnTheNullRenderer) {
    {
        // In a block of its own, so that its destructor runs while the device is still there to
        // record the release.
        SceneRenderer renderer(device);
        Scene scene;
        renderer.RenderFrame(scene);
    }
    EXPECT_EQ(device.calls.back(), "release 1") << "one target: no pass ran";

    NullRenderer null;
    Scene scene;
    AddCamera(scene);
    AddSprite(scene, 1, 0);
    SceneRenderer renderer(null);
    renderer.RenderFrame(scene);
    renderer.RenderFrame(scene);
    EXPECT_EQ(null.FramesPresented(), 2u);
    EXPECT_EQ(null.LastFrame().quads, 1u);
    EXPECT_EQ(null.TextureCount(), 1u) << "its picture's target";
}

// Drawn into the window's picture, a target is made only while a pass runs, and both go
// once none has for a while (a filter after that makes them again).
TEST_F(SceneRendererTest, TargetsAreMadeForPassesAndGoWhenTheWindowIsDrawnIntoAlone) {
    test::RecordingRenderer window;
    window.screenTarget = 900;
    Scene scene;
    Camera& camera = AddCamera(scene);
    AddSprite(scene, 50, 0);
    Pass pass;
    pass.calls = &window.calls;
    SceneRenderer renderer(window);
    // Counts over the whole log, so the numbers below are running totals: 0, then 2, then 4.
    // Searching with rfind from position 0 tests for a prefix.
    const auto made = [&] {
        return std::count_if(window.calls.begin(), window.calls.end(),
                             [](const std::string& c) { return c.rfind("new target", 0) == 0; });
    };
    const auto released = [&] {
        return std::count_if(window.calls.begin(), window.calls.end(),
                             [](const std::string& c) { return c.rfind("release", 0) == 0; });
    };
    renderer.RenderFrame(scene);
    EXPECT_EQ(made(), 0) << "no pass: straight into the window";
    EXPECT_EQ(renderer.LastImage(), 900u);

    camera.AddImagePass(pass);
    renderer.RenderFrame(scene);
    EXPECT_EQ(made(), 2);
    camera.RemoveImagePass(pass);
    // Runs one frame fewer than the limit, so the targets must still be there; the single frame
    // after the loop reaches the limit and releases both.
    for (std::uint64_t i = 1; i < SceneRenderer::kTargetIdleFrames; ++i)
        renderer.RenderFrame(scene);
    EXPECT_EQ(released(), 0) << "kept while a filter may come back";
    renderer.RenderFrame(scene);
    EXPECT_EQ(released(), 2);
    for (int i = 0; i < 3; ++i)
        renderer.RenderFrame(scene);
    EXPECT_EQ(released(), 2) << "released once";

    camera.AddImagePass(pass);
    renderer.RenderFrame(scene);
    EXPECT_EQ(made(), 4) << "made again for the next filter";
    // New targets get new ids: the scene goes into 3 and the pass writes 4.
    EXPECT_EQ(window.calls.back(), "present 4") << "what the pass made";
}

// The rule is half the font size for each character of the longest line, and the font size for
// each line. Four characters at 20 give 40 x 20; three Cyrillic letters, six bytes in UTF-8, give
// a width of 30; six letters wrapped at 30 make two lines of three.
TEST(NullRenderer, MeasuresTextByItsRuleAndRefusesWhatARealDeviceWould) {
    LogCapture log;
    NullRenderer r;
    EXPECT_EQ(r.MeasureText("f", 20, "abcd", 0), (Vec2{40, 20}));
    EXPECT_EQ(r.MeasureText("f", 20, "кот\nab", 0), (Vec2{30, 40})) << "code points, not bytes";
    EXPECT_EQ(r.MeasureText("f", 20, "abcdef", 30), (Vec2{30, 40})) << "wrapped at 30 pixels";
    EXPECT_EQ(r.MeasureText("f", 20, "", 0), Vec2{});
    EXPECT_EQ(r.CreateTexture(Image(), "empty"), kNoTexture);
    const TextureId picture = r.CreateTexture(Image(3, 2), "p");
    EXPECT_EQ(r.QueryTexture(picture), (TextureSize{3, 2}));
    r.SetTarget(picture);
    Image out;
    EXPECT_FALSE(r.ReadPixels(picture, out));
    // One for each refusal: the empty image, the plain texture set as target, and the same texture
    // read back.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
}

}  // namespace
}  // namespace platform
