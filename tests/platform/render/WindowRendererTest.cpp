// The renderer in a window, on SDL's off-screen video driver (no display needed): the
// accelerated renderer where the machine has one (Mesa's llvmpipe without a GPU), which
// must put pixels where the software one does, and the real game loop over it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/app/Application.h"
#include "platform/app/GameLoop.h"
#include "platform/app/Window.h"
#include "platform/assets/AssetLoader.h"
#include "platform/input/SdlInput.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// The off-screen driver starts Mesa's EGL, which leaves allocations behind in modules the
// leak checker cannot name: under the sanitizers the window is SDL's dummy one, drawn in
// software.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kVideoDriver = "dummy";
constexpr RendererRequest kBackend = RendererRequest::Software;
#else
constexpr const char* kVideoDriver = "offscreen";
constexpr RendererRequest kBackend = RendererRequest::Gpu;
#endif

class WindowRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", kVideoDriver, 1);
        WindowSettings settings;
        settings.hidden = true;
        window = Window::Open(settings);
        ASSERT_NE(window, nullptr);
        renderer = SdlRenderer::CreateForWindow(*window, kBackend, assets);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        Application::ResetForTesting();
        Time::Reset();
    }

    AssetLoader assets{AssetLoader::FindRoot()};
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(WindowRendererTest, DrawsWithTheOriginAtTheBottomLeftLikeTheSoftwareRenderer) {
    EXPECT_EQ(window->Size(), (ScreenSize{540, 960}));
    const TextureId target = renderer->CreateRenderTarget(540, 960);
    renderer->SetTarget(target);
    renderer->Clear(Color::Black());
    QuadDraw q;
    q.rect = {10, 20, 30, 40};
    q.color = {0, 1, 0, 1};
    renderer->DrawQuad(q);
    q.rect = {100, 100, 50, 10};
    q.pivot = {0, 0};
    q.rotation = 90.0f;  // stands up from (100, 100)
    q.color = {1, 0, 0, 1};
    renderer->DrawQuad(q);
    Image out;
    ASSERT_TRUE(renderer->ReadPixels(target, out)) << renderer->Name();
    const auto at = [&out](int x, int y) { return out.At(x, 959 - y); };
    EXPECT_EQ(at(15, 25), (Rgba8{0, 255, 0, 255})) << renderer->Name();
    EXPECT_EQ(at(15, 65), (Rgba8{0, 0, 0, 255})) << renderer->Name();
    EXPECT_EQ(at(95, 130), (Rgba8{255, 0, 0, 255})) << renderer->Name();
    EXPECT_EQ(at(130, 95), (Rgba8{0, 0, 0, 255})) << renderer->Name();
    renderer->Present(target);
}

TEST_F(WindowRendererTest, TheGameLoopRunsFramesInTheWindow) {
    Scene scene;
    scene.CreateObject("camera").AddComponent<Camera>();
    SdlInput input(window.get(), renderer->LogicalSize());
    SceneRenderer sceneRenderer(*renderer);
    GameLoop loop(scene, input, sceneRenderer, window.get());
    input.SetWindowEventHandler([&loop](WindowEvent e) { loop.HandleWindowEvent(e); });
    loop.Run(3);
    EXPECT_EQ(Time::FrameCount(), 3u);
    EXPECT_NE(sceneRenderer.LastImage(), kNoTexture);
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_EQ(input.Screen(), (ScreenSize{540, 960}));
}

}  // namespace
}  // namespace platform
