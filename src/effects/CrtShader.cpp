#include "effects/CrtShader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/ScreenDraw.h"

namespace game {
namespace {
constexpr int kMaskSlot = 0;
}

void CrtShader::Render(const platform::ShaderInput& in) const {
    platform::Renderer& r = in.renderer;
    const platform::ScreenSize screen = r.LogicalSize();
    platform::TextureId picture = in.material.GetTexture(platform::Material::kMainTexture);
    if (picture == platform::kNoTexture)
        picture = in.source;
    platform::ScreenDraw::Copy(r, picture);
    const platform::TextureId mask =
        in.resources.Texture(r, kMaskSlot, screen.width, screen.height);
    if (mask == platform::kNoTexture)
        return;
    if (in.resources.Key(kMaskSlot) == 0) {
        platform::Image& m = in.resources.Picture(kMaskSlot);
        const float cx = screen.width * 0.5f, cy = screen.height * 0.5f;
        const float reach = std::hypot(cx, cy);
        for (int y = 0; y < screen.height; ++y) {
            const float row = y % 2 == 1 ? 0.78f : 1.0f;
            for (int x = 0; x < screen.width; ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / reach;
                const float t = std::clamp((d - 0.55f) / 0.45f, 0.0f, 1.0f);
                const float shade = row * (1.0f - 0.35f * t * t);
                float rgb[3] = {0.86f, 0.86f, 0.86f};
                rgb[x % 3] = 1.0f;
                m.Set(x, y,
                      {static_cast<std::uint8_t>(std::lround(255 * shade * rgb[0])),
                       static_cast<std::uint8_t>(std::lround(255 * shade * rgb[1])),
                       static_cast<std::uint8_t>(std::lround(255 * shade * rgb[2])), 255});
            }
        }
        if (r.UpdateTexture(mask, m))
            in.resources.Key(kMaskSlot) = 1;
    }
    platform::QuadDraw q;
    q.texture = mask;
    q.rect = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    q.blend = platform::BlendMode::Multiply;
    r.DrawQuad(q);
    platform::ScreenDraw::Shifted(r, picture, 0, {0.14f, 0.14f, 0.14f, 1},
                                  platform::BlendMode::Additive);
}

}  // namespace game
