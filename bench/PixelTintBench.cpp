// The window's blend loops on their own, one core: a translucent panel of one colour (a
// HUD pill, 362 x 32 px at alpha 128) and a soft sprite (clear around, solid within, soft
// edges, 155 x 233 px), each blended untinted over a 540 px wide picture.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/render/PixelTint.h"

namespace {

using platform::PixelTint;

constexpr int kTargetWidth = 540;

std::vector<std::uint8_t> Panel(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 0x30;
        pixels[i + 1] = 0x20;
        pixels[i + 2] = 0x10;
        pixels[i + 3] = 0x80;
    }
    return pixels;
}

// An ellipse: alpha falls from 255 to 0 over its last few pixels.
std::vector<std::uint8_t> Sprite(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = (x - width * 0.5f) / (width * 0.5f);
            const float dy = (y - height * 0.5f) / (height * 0.5f);
            const float edge = (1.0f - (dx * dx + dy * dy)) * 40.0f;
            const int a = edge <= 0 ? 0 : edge >= 1 ? 255 : static_cast<int>(edge * 255);
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return pixels;
}

void Blend(benchmark::State& state, const std::vector<std::uint8_t>& in, int width, int height) {
    std::vector<std::uint8_t> target(static_cast<std::size_t>(kTargetWidth) * height * 4, 0x5A);
    for (auto _ : state) {
        PixelTint::BlendPlainRows(in.data(), static_cast<std::size_t>(width) * 4,
                                  target.data() + 12, static_cast<std::size_t>(kTargetWidth) * 4,
                                  width, height);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_BlendPlainPanel(benchmark::State& state) {
    Blend(state, Panel(362, 32), 362, 32);
}
BENCHMARK(BM_BlendPlainPanel);

void BM_BlendPlainSprite(benchmark::State& state) {
    Blend(state, Sprite(155, 233), 155, 233);
}
BENCHMARK(BM_BlendPlainSprite);

}  // namespace
