#pragma once
// Names a texture of a renderer. 0 is "no texture"; ids are only meaningful to the renderer
// that made them, and an id whose texture was released never names another one.

#include <cstdint>

namespace platform {

using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct TextureSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const TextureSize&) const = default;
};

}  // namespace platform
