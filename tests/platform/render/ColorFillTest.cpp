// Translucent fills must be SDL's own blended fill, bit for bit: a dimming panel may not
// shift a pixel against what SDL would have drawn, in the window or in a target.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/assets/AssetLoader.h"
#include "platform/random/Random.h"
#include "platform/render/ColorFill.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A surface of noise: every byte value turns up under every alpha.
SurfacePtr Noise(int width, int height, Uint32 format, std::uint64_t seed) {
    SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format), &SDL_FreeSurface};
    Random random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width * 4; ++x)
            row[x] = static_cast<std::uint8_t>(random.Range(0, 256));
    }
    return s;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y) {
        if (std::memcmp(static_cast<const std::uint8_t*>(a.pixels) + y * a.pitch,
                        static_cast<const std::uint8_t*>(b.pixels) + y * b.pitch,
                        static_cast<std::size_t>(a.w) * 4) != 0)
            return false;
    }
    return true;
}

TEST(ColorFillTest, EveryAlphaBlendsAsSdlsFillWithAndWithoutTargetAlpha) {
    // Odd widths: the loops' ends as well as their vector steps.
    struct Case {
        Uint32 format;
        int width;
        std::uint8_t r, g, b;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGB888, 37, 5, 5, 13},   {SDL_PIXELFORMAT_RGB888, 64, 255, 128, 0},
        {SDL_PIXELFORMAT_ARGB8888, 37, 5, 5, 13}, {SDL_PIXELFORMAT_ARGB8888, 19, 255, 255, 255},
        {SDL_PIXELFORMAT_ARGB8888, 64, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (int a = 0; a < 256; ++a) {
            const auto alpha = static_cast<std::uint8_t>(a);
            SurfacePtr want = Noise(c.width, 9, c.format, 7u + static_cast<unsigned>(a));
            SurfacePtr got = Noise(c.width, 9, c.format, 7u + static_cast<unsigned>(a));
            const SDL_Rect rect{0, 0, c.width, 9};
            // SDL's software renderer fills it, as the window's renderer would.
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(want.get());
            ASSERT_NE(sdl, nullptr);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, alpha);
            SDL_RenderFillRect(sdl, &rect);
            SDL_RenderFlush(sdl);
            SDL_DestroyRenderer(sdl);
            ColorFill::BlendRows(static_cast<std::uint8_t*>(got->pixels),
                                 static_cast<std::size_t>(got->pitch), c.width, 9, c.r, c.g, c.b,
                                 alpha, c.format == SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(SamePixels(*want, *got))
                << SDL_GetPixelFormatName(c.format) << " width " << c.width << " alpha " << a;
        }
    }
}

// Fills drawn in the window's own picture (blended there by ColorFill) and in a target (by
// SDL) show the same.
TEST(ColorFillTest, FillsInTheWindowShowWhatSdlFillsInATarget) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowSettings settings;
    settings.hidden = true;
    settings.width = 540;
    settings.height = 960;
    std::unique_ptr<Window> window = Window::Open(settings);
    ASSERT_NE(window, nullptr);
    const AssetLoader assets(AssetLoader::FindRoot());
    std::unique_ptr<SdlRenderer> renderer =
        SdlRenderer::CreateForWindow(*window, RendererRequest::Software, assets);
    ASSERT_NE(renderer, nullptr);
    const TextureId screen = renderer->ScreenTarget();
    ASSERT_NE(screen, kNoTexture);
    const TextureId target = renderer->CreateRenderTarget(540, 960);
    const TextureId floor = renderer->CreateTexture(Image(40, 30, {200, 90, 30, 255}), "floor");
    struct Fill {
        Rect rect;
        Color color;
        BlendMode blend;
    };
    const Fill fills[] = {
        {{0, 0, 540, 960}, {0.05f, 0.05f, 0.08f, 1.0f}, BlendMode::Alpha},   // opaque panel
        {{0, 0, 540, 960}, {0.02f, 0.02f, 0.05f, 0.55f}, BlendMode::Alpha},  // dimming
        {{10.7f, 20.2f, 100.9f, 50.5f}, {1, 0.5f, 0.25f, 0.3f}, BlendMode::Alpha},
        {{-30.5f, 900.5f, 100, 100}, {0.3f, 1, 0.6f, 0.7f}, BlendMode::Alpha},  // past corners
        {{500, -20, 100, 60}, {0.9f, 0.9f, 0.1f, 0.01f}, BlendMode::Alpha},
        {{200, 300, 0.4f, 0.2f}, {1, 1, 1, 0.5f}, BlendMode::Alpha},  // one pixel
        {{600, 100, 20, 20}, {1, 0, 0, 0.5f}, BlendMode::Alpha},      // outside
        {{50, 400, 80, 80}, {0.2f, 0.4f, 0.9f, 0.5f}, BlendMode::Additive},
        {{60, 410, 60, 60}, {0.2f, 0.4f, 0.9f, 0.5f}, BlendMode::None},
    };
    Image want, got;
    for (const TextureId into : {target, screen}) {
        renderer->SetTarget(into);
        renderer->Clear({0.5f, 0.4f, 0.3f, 1});
        for (const Fill& f : fills) {
            // A picture between fills: what SDL has queued must land below the next one.
            QuadDraw picture;
            picture.texture = floor;
            picture.rect = {f.rect.x + 5, f.rect.y + 5, 40, 30};
            renderer->DrawQuad(picture);
            QuadDraw q;
            q.rect = f.rect;
            q.color = f.color;
            q.blend = f.blend;
            renderer->DrawQuad(q);
        }
        ASSERT_TRUE(renderer->ReadPixels(into, into == target ? want : got));
        renderer->Present(into);
    }
    ASSERT_EQ(want.Bytes().size(), got.Bytes().size());
    std::size_t differing = 0;
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x)
            differing += want.At(x, y) == got.At(x, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_NE(want.At(20, 959 - 30), want.At(300, 959 - 600));  // the fills show
    renderer.reset();
    window.reset();
    Application::ResetForTesting();
    Time::Reset();
}

}  // namespace
}  // namespace platform
