// Without screen filters the software renderer draws straight into the window's picture
// where the window shows the logical picture at its size; letterboxed windows (and the
// same window after a resize) go through a target as before. Both must show the same.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/assets/AssetLoader.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

class ScreenTargetTest : public ::testing::Test {
protected:
    void Open(int width, int height) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowSettings settings;
        settings.hidden = true;
        settings.width = width;
        settings.height = height;
        window = Window::Open(settings);
        ASSERT_NE(window, nullptr);
        renderer = SdlRenderer::CreateForWindow(*window, RendererRequest::Software, assets);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        Application::ResetForTesting();
        Time::Reset();
    }

    // A frame of a scene: a background and a tinted opaque square.
    Image Frame(SceneRenderer& sceneRenderer, Scene& scene) {
        sceneRenderer.RenderFrame(scene);
        Image out;
        EXPECT_TRUE(renderer->ReadPixels(sceneRenderer.LastImage(), out));
        return out;
    }

    AssetLoader assets{AssetLoader::FindRoot()};
    std::unique_ptr<Window> window;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(ScreenTargetTest, AWindowOfTheLogicalSizeIsDrawnIntoDirectlyAndShowsWhatATargetShows) {
    Open(540, 960);
    const TextureId screen = renderer->ScreenTarget();
    ASSERT_NE(screen, kNoTexture);
    EXPECT_EQ(renderer->QueryTexture(screen), (TextureSize{540, 960}));
    // Drawn as a texture or written, it would be read while it is drawn into: refused.
    Image picture(540, 960, {1, 2, 3, 255});
    EXPECT_FALSE(renderer->WritePixels(screen, picture));

    const TextureId target = renderer->CreateRenderTarget(540, 960);
    Image want, got;
    for (const TextureId into : {target, screen}) {
        renderer->SetTarget(into);
        renderer->Clear({0.2f, 0.3f, 0.4f, 1});
        QuadDraw q;
        q.rect = {10, 20, 30, 40};
        q.color = {0, 1, 0, 1};
        renderer->DrawQuad(q);
        QuadDraw self;
        self.texture = screen;  // draws nothing, wherever it is drawn
        self.rect = {0, 0, 540, 960};
        renderer->DrawQuad(self);
        ASSERT_TRUE(renderer->ReadPixels(into, into == target ? want : got));
    }
    EXPECT_EQ(want.At(15, 959 - 25), (Rgba8{0, 255, 0, 255}));
    EXPECT_TRUE(want.Bytes().size() == got.Bytes().size() &&
                std::equal(want.Bytes().begin(), want.Bytes().end(), got.Bytes().begin()));
    renderer->Present(screen);

    // A scene without filters is drawn there.
    Scene scene;
    scene.CreateObject("camera").AddComponent<Camera>();
    SceneRenderer sceneRenderer(*renderer);
    Frame(sceneRenderer, scene);
    EXPECT_EQ(sceneRenderer.LastImage(), screen);
}

Image Picture(int width, int height, bool opaque) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int d = (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2);
            const auto a = static_cast<std::uint8_t>(opaque ? 255 : std::max(0, 255 - d));
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5 + 9),
                       static_cast<std::uint8_t>((x ^ y) * 3), a});
        }
    }
    return image;
}

TEST_F(ScreenTargetTest, TintsAndFadesDrawnOnTheWindowsPixelsAreWhatSdlDrawsInATarget) {
    // A fog brightening over opaque and soft pictures, whole, in parts and past the edge,
    // a fade, untinted soft and opaque pictures: in the window's picture they are drawn on
    // its pixels, in a target by SDL.
    Open(540, 960);
    const TextureId screen = renderer->ScreenTarget();
    ASSERT_NE(screen, kNoTexture);
    const TextureId target = renderer->CreateRenderTarget(540, 960);
    const TextureId floor = renderer->CreateTexture(Picture(60, 40, true), "floor");
    const TextureId rug = renderer->CreateTexture(Picture(33, 31, false), "rug");
    Image want, got;
    for (const TextureId into : {target, screen}) {
        for (int frame = 0; frame < 4; ++frame) {
            const float f = 0.3f + 0.2f * static_cast<float>(frame);
            renderer->SetTarget(into);
            renderer->Clear({0.5f, 0.4f, 0.3f, 1});
            QuadDraw q;
            q.color = {f, f, 0.9f * f, 1};
            q.texture = floor;
            q.rect = {20, 30, 60, 40};
            renderer->DrawQuad(q);
            q.rect = {100, 30, 60, 40};
            const Rect parts[] = {{100, 30, 60, 12}, {100, 42, 20, 28}};
            renderer->DrawQuadParts(q, parts);
            q.rect = {510, 940, 60, 40};  // past the corner
            renderer->DrawQuad(q);
            q.texture = rug;
            q.rect = {30, 35, 33, 31};
            renderer->DrawQuad(q);
            q.rect = {50, 100, 50, 45};  // scaled: tinted as its scaled copy is copied
            renderer->DrawQuad(q);
            q.color = {1, 1, 1, f};  // a fade
            q.rect = {120, 100, 33, 31};
            renderer->DrawQuad(q);
            // Untinted soft pictures: blended on the window's pixels as SDL blends them,
            // whole, scaled, in parts and past the edge (turned ones: TurnedPictureTest).
            q.color = {1, 1, 1, 1};
            q.rect = {125, 110, 33, 31};
            renderer->DrawQuad(q);
            q.rect = {200, 100, 50 + 10.0f * static_cast<float>(frame), 45};
            renderer->DrawQuad(q);
            q.rect = {200, 300, 33, 31};
            const Rect rugParts[] = {{200, 300, 33, 10}, {210, 310, 10, 21}};
            renderer->DrawQuadParts(q, rugParts);
            q.rect = {-10, 945, 33, 31};
            renderer->DrawQuad(q);
            // Untinted opaque pictures: row copies on the window's pixels, over what was
            // drawn before them, whole, in parts and past the edges.
            q.texture = floor;
            q.rect = {110, 95, 60, 40};
            renderer->DrawQuad(q);
            q.rect = {300, 400, 60, 40};
            const Rect floorParts[] = {{300, 400, 60, 7}, {300, 407, 13, 33}};
            renderer->DrawQuadParts(q, floorParts);
            q.rect = {-25, 935, 60, 40};
            renderer->DrawQuad(q);
            q.rect = {500, -15, 60, 40};
            renderer->DrawQuad(q);
            q.rect = {400, 500, 75, 50};  // scaled: its scaled copy is copied
            renderer->DrawQuad(q);
            q.color = {f, 0.8f * f, f, 1};  // and its tint changing
            q.rect = {400, 600, 75, 50};
            renderer->DrawQuad(q);
            q.color = {1, 1, 1, 1};
            q.texture = rug;  // a soft picture over a copied one
            q.rect = {310, 405, 33, 31};
            renderer->DrawQuad(q);
            ASSERT_TRUE(renderer->ReadPixels(into, into == target ? want : got));
            renderer->Present(into);
        }
    }
    ASSERT_EQ(want.Bytes().size(), got.Bytes().size());
    std::size_t differing = 0;
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x)
            differing += want.At(x, y) == got.At(x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_NE(want.At(25, 959 - 35), (Rgba8{127, 102, 76, 255}));  // something was drawn
}

TEST_F(ScreenTargetTest, LetterboxedAndResizedWindowsDrawIntoATarget) {
    Open(480, 900);
    EXPECT_EQ(renderer->ScreenTarget(), kNoTexture);
    Scene scene;
    scene.CreateObject("camera").AddComponent<Camera>();
    SceneRenderer sceneRenderer(*renderer);
    Frame(sceneRenderer, scene);
    EXPECT_NE(sceneRenderer.LastImage(), kNoTexture);

    // Grown to the logical size, the window is drawn into; shrunk again, a target is.
    auto* sdlWindow = static_cast<SDL_Window*>(window->NativeHandle());
    for (const auto& [width, height, direct] :
         {std::tuple{540, 960, true}, std::tuple{480, 900, false}}) {
        SDL_SetWindowSize(sdlWindow, width, height);
        SDL_PumpEvents();
        const TextureId screen = renderer->ScreenTarget();
        EXPECT_EQ(screen != kNoTexture, direct) << width << " x " << height;
        const Image out = Frame(sceneRenderer, scene);
        EXPECT_EQ(sceneRenderer.LastImage() == screen, direct);
        EXPECT_EQ(out.Width(), 540);
        EXPECT_EQ(out.Height(), 960);
    }
}

}  // namespace
}  // namespace platform
