/*
 * Works out where a quad's corners, centre and bounding box land after a turn, keeping no state.
 * Corners and TurnedCenter turn offsets from the pivot by the same formula and then add the
 * pivot's position, so their results agree.
 */
#include "platform/render/QuadGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace platform {
namespace {
float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
}  // namespace

std::array<Vertex, 4> QuadGeometry::Corners(const QuadDraw& q, TextureSize texture) {
    // The whole texture stays chosen when the region or the texture has no size, which also avoids
    // dividing by zero.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (q.source.width > 0 && q.source.height > 0 && texture.width > 0 && texture.height > 0) {
        const float tw = static_cast<float>(texture.width);
        const float th = static_cast<float>(texture.height);
        u0 = q.source.x / tw;
        u1 = (q.source.x + q.source.width) / tw;
        v0 = q.source.y / th;  // texture rows run from the top
        v1 = (q.source.y + q.source.height) / th;
    }
    // Flips swap texture coordinates, not corners, so the rectangle stays where it is.
    if (q.flipX)
        std::swap(u0, u1);
    if (q.flipY)
        std::swap(v0, v1);
    const float cs = std::cos(Radians(q.rotation)), sn = std::sin(Radians(q.rotation));
    const Vec2 pivot{q.rect.x + q.pivot.x, q.rect.y + q.pivot.y};
    const float left = -q.pivot.x, right = q.rect.width - q.pivot.x;
    const float bottom = -q.pivot.y, top = q.rect.height - q.pivot.y;
    const Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    // The bottom corners take v1, since y runs up while texture rows run down.
    const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    std::array<Vertex, 4> corners;
    for (int i = 0; i < 4; ++i) {
        const Vec2 l = local[i];
        // At 90 degrees an offset of (10, 0) becomes (0, 10).
        corners[i] = {
            {pivot.x + l.x * cs - l.y * sn, pivot.y + l.x * sn + l.y * cs}, q.color, uv[i]};
    }
    return corners;
}

Vec2 QuadGeometry::TurnedCenter(const QuadDraw& q) {
    const float cs = std::cos(Radians(q.rotation)), sn = std::sin(Radians(q.rotation));
    const float dx = q.rect.width * 0.5f - q.pivot.x, dy = q.rect.height * 0.5f - q.pivot.y;
    return {q.rect.x + q.pivot.x + dx * cs - dy * sn, q.rect.y + q.pivot.y + dx * sn + dy * cs};
}

TextureSize QuadGeometry::TurnedBox(int width, int height, float degrees) {
    // At 90 degrees the float cosine is not quite 0, so 100 x 50 could come out a hair over 50
    // wide and round up to 51; the small subtraction below keeps it 50 x 100.
    const float c = std::abs(std::cos(Radians(degrees))), s = std::abs(std::sin(Radians(degrees)));
    // Rounding up a hair below the exact size keeps an unturned box exact.
    return {static_cast<int>(std::ceil(width * c + height * s - 1e-3f)),
            static_cast<int>(std::ceil(width * s + height * c - 1e-3f))};
}

}  // namespace platform
