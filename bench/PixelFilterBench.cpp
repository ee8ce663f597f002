// The pointwise screen filters on the picture's pixels (540 x 960, one thread): colour
// grading, the game's post effect and the cathode-ray pass with the showcase's settings,
// each walking the whole picture in turn (argument 0) against one walk a band of N rows
// through all three (argument N), as the scene renderer's pixel run does it with 32. The
// same pixels either way. Then the retro television, the one filter that is not pointwise.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "effects/CrtTextures.h"
#include "effects/EffectShaders.h"
#include "effects/PostEffectShader.h"
#include "platform/assets/AssetLoader.h"
#include "platform/render/ColorGradingShader.h"
#include "platform/render/RetroTvFilter.h"
#include "platform/render/RetroTvPixels.h"
#include "platform/render/RetroTvShader.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/ShaderLibrary.h"

namespace {

using namespace platform;

constexpr ScreenSize kSize{540, 960};

void BM_PointwiseFilters(benchmark::State& state) {
    game::EffectShaders::Register(ShaderLibrary::Default());
    const AssetLoader assets{AssetLoader::FindRoot()};
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(assets, kSize);
    if (renderer == nullptr) {
        state.SkipWithError("no software renderer");
        return;
    }
    const TextureId source = renderer->CreateRenderTarget(kSize.width, kSize.height);
    Material grading{std::string(ShaderLibrary::kColorGrading)};
    grading.SetFloat(ColorGradingShader::kSaturation, 25.0f);
    grading.SetFloat(ColorGradingShader::kContrast, 10.0f);
    Material post{std::string(game::EffectShaders::kPostEffect)};
    post.SetFloat(game::PostEffectShader::kScale, 1.0f);
    post.SetFloat(game::PostEffectShader::kIsLight, 1.0f);
    post.SetFloat(game::PostEffectShader::kOverallLight, 0.2f);
    post.SetFloat(game::PostEffectShader::kCenterLightScale, 0.5f);
    post.SetTexture(game::PostEffectShader::kCrtTex,
                    renderer->CreateTexture(game::CrtTextures::Phosphor(), "phosphor"));
    post.SetTexture(game::PostEffectShader::kMoireTex,
                    renderer->CreateTexture(game::CrtTextures::Moire(), "moire"));
    Material crt{std::string(game::EffectShaders::kCrt)};
    const Material* materials[] = {&grading, &post, &crt};
    ShaderResources resources[3];
    const Shader* shaders[3] = {};
    for (int i = 0; i < 3; ++i)
        shaders[i] = ShaderLibrary::Default().Find(materials[i]->ShaderName());
    Image picture(kSize.width, kSize.height);
    for (int y = 0; y < kSize.height; ++y)
        for (int x = 0; x < kSize.width; ++x)
            picture.Set(x, y,
                        {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                         static_cast<std::uint8_t>(x + y), 255});
    const bool banded = state.range(0) >= 1;
    const int bandRows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (banded) {
            for (int i = 0; i < 3; ++i)
                shaders[i]->PrepareRows({*renderer, *materials[i], picture, resources[i], source});
            for (int y = 0; y < kSize.height; y += bandRows)
                for (int i = 0; i < 3; ++i)
                    shaders[i]->ProcessRows(
                        {*renderer, *materials[i], picture, resources[i], source}, y, y + bandRows);
        } else {
            for (int i = 0; i < 3; ++i)
                shaders[i]->Process({*renderer, *materials[i], picture, resources[i], source});
        }
        benchmark::DoNotOptimize(picture.Bytes().data());
    }
    for (ShaderResources& r : resources)
        r.Release();
}
BENCHMARK(BM_PointwiseFilters)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// The retro television on the pixels with the showcase's settings (scan lines, vignette,
// grain, static and the curved tube), the first argument 1 with a hit flash's channel split
// through the tube, the second 0 for the plain loops where the processor has vector ones.
void BM_RetroTvOnPixels(benchmark::State& state) {
    const AssetLoader assets{AssetLoader::FindRoot()};
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(assets, kSize);
    if (renderer == nullptr) {
        state.SkipWithError("no software renderer");
        return;
    }
    Material tv{std::string(ShaderLibrary::kRetroTv)};
    tv.SetFloat(RetroTvShader::kAberration,
                state.range(0) == 1 ? RetroTvFilter::kHitFlashAberration : 0.0f);
    tv.SetFloat(RetroTvShader::kNoise, 0.12f);
    tv.SetFloat(RetroTvShader::kStatic, 0.2f);
    tv.SetFloat(RetroTvShader::kScanLines, 0.25f);
    tv.SetFloat(RetroTvShader::kCurvature, 0.35f);
    tv.SetFloat(RetroTvShader::kVignette, 0.45f);
    tv.SetFloat(RetroTvShader::kTime, 1.5f);
    const Shader* shader = ShaderLibrary::Default().Find(tv.ShaderName());
    ShaderResources resources;
    Image picture(kSize.width, kSize.height);
    for (int y = 0; y < kSize.height; ++y)
        for (int x = 0; x < kSize.width; ++x)
            picture.Set(x, y,
                        {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                         static_cast<std::uint8_t>(x + y), 255});
    RetroTvPixels::UseVectors(state.range(1) == 1);
    for (auto _ : state) {
        shader->Process({*renderer, tv, picture, resources, kNoTexture});
        benchmark::DoNotOptimize(picture.Bytes().data());
    }
    RetroTvPixels::UseVectors(true);
    resources.Release();
}
BENCHMARK(BM_RetroTvOnPixels)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
