// The yardstick for the game's window, measured from outside the same way (pinned, CPU
// time and peak memory of the whole process): plain SDL with no game code, the software
// renderer in a 540 x 960 window, 300 alpha-blended, tinted 64 px sprites a frame, at
// 60 frames a second for the seconds given (default 20).
//
//   catrun_plain_window [SECONDS]

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::strtod(argv[1], nullptr) : 20.0;
    if (!(seconds > 0.0 && seconds <= 3600.0)) {
        std::fprintf(stderr, "usage: catrun_plain_window [SECONDS (0..3600]]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    // As the game's window on a machine without a GPU: no OpenGL under the picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("plain SDL", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Surface* ball = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r == nullptr || ball == nullptr) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    auto* pixels = static_cast<std::uint32_t*>(ball->pixels);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int dx = x - 32, dy = y - 32;
            const std::uint32_t a = dx * dx + dy * dy < 30 * 30 ? 255u : 0u;
            pixels[y * 64 + x] = a << 24 | 0xFF3C5Au;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, ball);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const auto frames = static_cast<std::uint64_t>(seconds * 60.0);
    const Uint64 start = SDL_GetPerformanceCounter();
    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        SDL_SetRenderDrawColor(r, 20, 20, 30, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < 300; ++i) {
            // The same places every run: a fixed walk over the window.
            const float x = static_cast<float>((i * 97 + static_cast<int>(frame)) % 572) - 32.0f;
            const float y = static_cast<float>((i * 211) % 992) - 32.0f;
            const SDL_FRect place{x, y, 64, 64};
            SDL_SetTextureColorMod(texture, 255, static_cast<Uint8>(155 + i % 100), 255);
            SDL_RenderCopyF(r, texture, nullptr, &place);
        }
        SDL_RenderPresent(r);
        // Paced to 60 frames a second like the game (which sleeps until the next frame).
        const double due = static_cast<double>(frame + 1) / 60.0;
        const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / tick;
        if (due > now)
            SDL_Delay(static_cast<Uint32>((due - now) * 1000.0));
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(ball);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
