// Cost of drawing one frame at 540 x 960: 300 sprites (turned, tinted, some translucent)
// and 50 texts, drawn through the scene renderer and presented. With the software renderer
// (off screen, one thread) and with the OpenGL renderer (a hidden window on SDL's off-screen
// video driver; on a machine without a GPU that is Mesa's llvmpipe). The argument says
// whether the texts stay the same (0: the text cache hits) or all change every frame (1).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "effects/CRT.h"
#include "effects/CrtTextures.h"
#include "effects/EffectShaders.h"
#include "effects/PostEffect.h"
#include "platform/app/Window.h"
#include "platform/assets/AssetLoader.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/Scene.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorGradingPass.h"
#include "platform/render/RetroTvFilter.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

// Times the scene renderer on a synthetic scene: both benchmarks create a renderer and hand it to
// one shared measuring routine, so software and OpenGL results come from the same workload. That
// routine uploads the textures, builds the scene from a fixed seed, draws warm-up frames and then
// times RenderFrame alone. The first benchmark argument decides whether the texts change between
// frames, the second how many filters sit on the camera. Heap allocations are counted around the
// same call that is timed.
constexpr int kSprites = 300;
constexpr int kTexts = 50;

// Four 64 x 64 pictures with soft round edges, like the game's sprites.
Image Atlas() {
    // One strip of four 64 px cells, which the sprites address by rectangle, so all of them share
    // a single texture.
    Image image(256, 64);
    for (int cell = 0; cell < 4; ++cell) {
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const float dx = x - 31.5f, dy = y - 31.5f;
                // The centre lies between pixels 31 and 32, hence 31.5. Alpha is full up to 29 px
                // from it and zero from 30 px on; in between it falls linearly, so a distance of
                // 29.5 gives 0.5 * 255, stored as 127.
                const float d = 30.0f - std::sqrt(dx * dx + dy * dy);
                const auto a = static_cast<std::uint8_t>(std::clamp(d, 0.0f, 1.0f) * 255);
                image.Set(cell * 64 + x, y, {255, static_cast<std::uint8_t>(60 * cell), 90, a});
            }
        }
    }
    return image;
}

struct BenchScene {
    Scene scene;
    // Borrowed pointers: the components belong to the scene's objects, so these are usable only
    // while the scene keeps them.
    std::vector<Text*> texts;

    // filters: 0 none; 1 the engine's (saturation and the retro television with every
    // setting on, aberration at a hit flash); 2 those and the game's two cathode-ray passes.
    BenchScene(TextureId atlas, int filters, TextureId crtTex, TextureId moireTex) {
        Random& random = Random::Global();
        // Reseeding the shared generator gives every run the same layout. The values depend on the
        // order of the draws below, so adding, removing or moving one changes the sprites and
        // texts after it.
        random.Seed(42);
        GameObject& cam = scene.CreateObject("camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().SetOrthographicSize(4.8f);
        if (filters >= 1) {
            ColorGradingSettings grading;
            grading.saturation = 25.0f;
            cam.AddComponent<ColorGradingPass>().Profile().SetColorGrading(grading);
        }
        if (filters >= 2) {
            // Registration has to come before the Find below, which looks the shader up in the
            // same library.
            game::EffectShaders::Register(ShaderLibrary::Default());
            auto& post = cam.AddComponent<game::PostEffect>();
            post.curShader = ShaderLibrary::Default().Find(game::EffectShaders::kPostEffect);
            post.ScreenScale = 0.3f;
            post.isLight = true;
            post.overallLight = 0.1f;
            post.centerLightScale = 0.3f;
            post.CRT_Tex = crtTex;
            post.Moire_Tex = moireTex;
            cam.AddComponent<game::CRT>();
        }
        // Kept apart from the first block for these filters so that the television is added after
        // the cathode-ray passes.
        if (filters >= 1)
            cam.AddComponent<RetroTvFilter>().SetSettings(
                {0.011f, 0.12f, 0.2f, 0.25f, 0.35f, 0.45f});
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = atlas;
            // The cells repeat every four sprites: i = 5 takes the cell starting at x = 64.
            sprite->rect = {64 * (i % 4), 0, 64, 64};
            GameObject& o = scene.CreateObject("sprite");
            o.transform().SetLocalPosition(
                {random.Range(-2.7f, 2.7f), random.Range(-4.8f, 4.8f), 0});
            // Only every third sprite is turned, 100 of the 300; the others draw no random number
            // here.
            o.transform().SetLocalRotation(i % 3 == 0 ? random.Range(0.0f, 360.0f) : 0.0f);
            const float scale = random.Range(0.6f, 1.4f);
            o.transform().SetLocalScale({scale, scale, 1});
            auto& r = o.AddComponent<SpriteRenderer>();
            r.SetSprite(sprite);
            r.SetSortingOrder(random.Range(-100, 100));
            // Every fifth sprite is half transparent, 60 in all.
            r.SetColor({random.Range(0.5f, 1.0f), random.Range(0.5f, 1.0f), 1.0f,
                        i % 5 == 0 ? 0.5f : 1.0f});
        }
        for (int i = 0; i < kTexts; ++i) {
            GameObject& o = scene.CreateObject("text");
            o.transform().SetLocalPosition(
                {random.Range(-2.0f, 2.0f), random.Range(-4.5f, 4.5f), 0});
            auto& t = o.AddComponent<Text>();
            t.SetSpace(TextSpace::World);
            // Sizes cycle through 18, 24 and 30.
            t.SetFontSize(18 + i % 3 * 6);
            t.SetText("Score " + std::to_string(i * 37) + " — счёт");
            t.SetColor({1, 1, 1, 1});
            // Above the sprites' range of -100 to 100, so the texts sort after all of them.
            t.SetSortingOrder(150);
            texts.push_back(&t);
        }
    }
};

void MeasureFrames(benchmark::State& state, Renderer& renderer) {
    const TextureId atlas = renderer.CreateTexture(Atlas(), "bench atlas");
    const TextureId crtTex = renderer.CreateTexture(game::CrtTextures::Phosphor(), "crt");
    const TextureId moireTex = renderer.CreateTexture(game::CrtTextures::Moire(), "moire");
    const bool changingTexts = state.range(0) != 0;
    // The block ends the lives of the scene and its renderer before the textures they use are
    // released below.
    std::uint64_t allocations = 0;
    {
        SceneRenderer sceneRenderer(renderer);
        BenchScene bench(atlas, static_cast<int>(state.range(1)), crtTex, moireTex);
        // Enough frames for the software renderer's caches to fill (they grow a little
        // each frame).
        for (int i = 0; i < 30; ++i)
            sceneRenderer.RenderFrame(bench.scene);
        std::uint64_t frame = 0;
        std::string line;
        for (auto _ : state) {
            if (changingTexts) {
                state.PauseTiming();
                ++frame;
                for (std::size_t i = 0; i < bench.texts.size(); ++i) {
                    // Numbers never repeat within a run: frame 1 writes 50 to 99, frame 2 writes
                    // 100 to 149. The factor must be at least the number of texts, or strings from
                    // an earlier frame would come back and could hit the text cache.
                    line = "Score " + std::to_string(frame * 50 + i);
                    bench.texts[i]->SetText(line);
                }
                state.ResumeTiming();
            }
            // Opened after the texts are changed, so building their strings is not charged to the
            // frame.
            bench::AllocationScope scope;
            sceneRenderer.RenderFrame(bench.scene);
            allocations += scope.Count();
        }
        // These describe the last frame drawn, not an average, and must be read while the scene
        // renderer still exists.
        state.counters["sprites"] = static_cast<double>(sceneRenderer.LastFrame().sprites);
        state.counters["texts"] = static_cast<double>(sceneRenderer.LastFrame().texts);
        state.counters["passes"] = static_cast<double>(sceneRenderer.LastFrame().passes);
    }
    renderer.ReleaseTexture(atlas);
    renderer.ReleaseTexture(crtTex);
    renderer.ReleaseTexture(moireTex);
    // A rate divides the iterations by the measured time: 30 frames in half a second report 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_RenderFrameSoftware(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    auto renderer = SdlRenderer::CreateOffscreen(AssetLoader::Current());
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    MeasureFrames(state, *renderer);
}
// Six runs: each text mode with each filter level.
BENCHMARK(BM_RenderFrameSoftware)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_RenderFrameOpenGL(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    // A hidden window on the off-screen video driver: no display needed, nothing pops up.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.hidden = true;
    // Declared before the renderer made for it, so it is destroyed after it.
    auto window = Window::Open(settings);
    auto renderer =
        window ? SdlRenderer::CreateForWindow(*window, RendererRequest::Gpu, AssetLoader::Current())
               : nullptr;
    // A GPU request may still yield the software renderer; measuring that here would file its
    // times under OpenGL.
    if (!renderer || renderer->Name() == "software") {
        state.SkipWithError("no accelerated renderer on this machine");
        return;
    }
    // With vertical sync on, presenting could wait for the display and the times would show its
    // refresh rate.
    renderer->SetVSync(false);
    state.SetLabel(std::string(renderer->Name()));
    MeasureFrames(state, *renderer);
}
BENCHMARK(BM_RenderFrameOpenGL)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
