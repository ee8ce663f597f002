/*
 * Turns a scene's sprites, particles and world-space texts into one flat list of draw items in
 * target pixels. Build fills the list in three loops that filter before they compute any geometry,
 * then sorts it once, so the order of collecting does not matter. The Place functions, Grid and
 * Piece are static and work from their arguments alone; items_ and culled_ change only in Build
 * and AddParticles. A tiled sprite goes through PlaceSprite for the whole rectangle, Grid for the
 * tile counts and Piece for each tile.
 */
#include "platform/render/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace platform {

// The world position always lands on the pivot, so a flip has to mirror the pivot fraction as well
// as the picture. With size 2, scale -1.5 and 100 pixels per unit the width is 300; a pivot of
// 0.25 becomes 0.75, and the rectangle starts 225 pixels left of the position.
QuadDraw SceneDrawList::PlaceSprite(const SpriteRenderer& r, const CameraProjection& projection) {
    const Transform& t = r.transform();
    const Vec3 scale = t.LossyScale();
    const Vec2 size = r.Size();
    const float width = std::abs(size.x * scale.x) * projection.PixelsPerUnitX();
    const float height = std::abs(size.y * scale.y) * projection.PixelsPerUnitY();
    // A negative scale mirrors like a flip; both together cancel out.
    const bool flipX = r.FlipX() != (scale.x < 0.0f);
    const bool flipY = r.FlipY() != (scale.y < 0.0f);
    Vec2 pivot = r.Pivot();
    if (flipX)
        pivot.x = 1.0f - pivot.x;
    if (flipY)
        pivot.y = 1.0f - pivot.y;
    const Vec2 at = projection.WorldToPixels(t.Position().XY());

    QuadDraw q;
    if (const SpritePtr& sprite = r.GetSprite()) {
        q.texture = sprite->texture;
        q.source = sprite->rect;
    }
    // Measured in pixels from the rectangle's own corner, not from the target's.
    q.pivot = {pivot.x * width, pivot.y * height};
    q.rect = {at.x - q.pivot.x, at.y - q.pivot.y, width, height};
    q.rotation = t.Rotation();
    q.flipX = flipX;
    q.flipY = flipY;
    q.color = r.DrawColor();
    q.blend = r.DrawBlend();
    return q;
}

// Expects `whole` to come from PlaceSprite with the same renderer and projection, since its size
// is divided by tile sizes scaled the same way. An area or tile without size gives a grid of zero
// by zero, for which PlaceTiles adds nothing.
SceneDrawList::TileGrid SceneDrawList::Grid(const SpriteRenderer& r,
                                            const CameraProjection& projection,
                                            const QuadDraw& whole) {
    TileGrid g;
    const Vec3 scale = r.transform().LossyScale();
    const Vec2 tile = r.TileSize();
    const double width = whole.rect.width, height = whole.rect.height;
    double tw = static_cast<double>(tile.x) * std::abs(scale.x) * projection.PixelsPerUnitX();
    double th = static_cast<double>(tile.y) * std::abs(scale.y) * projection.PixelsPerUnitY();
    // Written as negated comparisons so that NaN is turned away too.
    if (!(width > 0) || !(height > 0) || !(tw > 0) || !(th > 0))
        return g;
    // A sliver left by rounding is not a tile of its own.
    constexpr double kSlack = 1e-4;
    // A last tile that is cut still counts: a ratio of 3.2 gives 4, while 3.00001 stays 3.
    const auto count = [](double length, double piece) {
        return std::max(1.0, std::ceil(length / piece - kSlack));
    };
    double columns = count(width, tw), rows = count(height, th);
    // Over the limit, tiles grow instead of leaving area empty: 1000 by 1000 becomes 500 by 500,
    // and so on. The counts stay doubles until they are within the limit, so the casts to int
    // below cannot overflow.
    while (columns * rows > SpriteRenderer::kMaxTiles) {
        tw *= 2.0;
        th *= 2.0;
        columns = count(width, tw);
        rows = count(height, th);
    }
    g.columns = static_cast<int>(columns);
    g.rows = static_cast<int>(rows);
    g.tileWidth = static_cast<float>(tw);
    g.tileHeight = static_cast<float>(th);
    return g;
}

// Columns and rows count from the unmirrored picture's left and bottom. For a width of 250 and
// tiles of 100, column 2 starts at 200 and is 50 wide; under flipX it lands at 0, so the cut tile
// moves to the left edge.
QuadDraw SceneDrawList::Piece(const QuadDraw& whole, const TileGrid& grid, int column, int row) {
    const float u0 = static_cast<float>(column) * grid.tileWidth;
    const float v0 = static_cast<float>(row) * grid.tileHeight;
    const float w = std::min(grid.tileWidth, whole.rect.width - u0);
    const float h = std::min(grid.tileHeight, whole.rect.height - v0);
    // Mirroring the whole picture mirrors the layout and each piece.
    const float x = whole.flipX ? whole.rect.width - u0 - w : u0;
    const float y = whole.flipY ? whole.rect.height - v0 - h : v0;
    QuadDraw q = whole;
    q.rect = {whole.rect.x + x, whole.rect.y + y, w, h};
    // Taking off the piece's offset leaves rectangle corner plus pivot at the same target point
    // for every piece, which keeps the tiles joined when they rotate.
    q.pivot = {whole.pivot.x - x, whole.pivot.y - y};
    // A cut piece shows the picture's left and bottom part (texture rows run top down).
    if (q.source.width > 0 && q.source.height > 0) {
        // The source shrinks in step with the piece: 50 of 100 pixels takes 32 of 64 texels. The
        // lower bound of 1 keeps a thin sliver from ending up with an empty source.
        const int sw =
            std::clamp(static_cast<int>(std::lround(q.source.width * (w / grid.tileWidth))), 1,
                       q.source.width);
        const int sh =
            std::clamp(static_cast<int>(std::lround(q.source.height * (h / grid.tileHeight))), 1,
                       q.source.height);
        // Skips the upper texture rows to keep the bottom ones: with 64 rows and sh 16, y moves
        // down by 48.
        q.source.y += q.source.height - sh;
        q.source.width = sw;
        q.source.height = sh;
    }
    return q;
}

TextDraw SceneDrawList::PlaceText(const Text& text, const CameraProjection& projection) {
    const Transform& t = text.transform();
    const Vec3 scale = t.LossyScale();
    const float ppuX = projection.PixelsPerUnitX(), ppuY = projection.PixelsPerUnitY();
    const Vec2 at = projection.WorldToPixels(t.Position().XY());
    const Rect& box = text.GetRect();
    // Absolute values mean a negative scale never mirrors text.
    const float sx = std::abs(scale.x), sy = std::abs(scale.y);

    TextDraw d = text.DrawCommand({at.x + box.x * sx * ppuX, at.y + box.y * sy * ppuY,
                                   box.width * sx * ppuX, box.height * sy * ppuY});
    // One factor serves both axes and follows the vertical scale: sy 2 at 50 pixels per unit, over
    // a text raster of 100 per unit, gives 1.
    d.scale = sy * ppuY / text.PixelsPerUnit();
    d.rotation = t.Rotation();
    // A point on the target, unlike a quad's pivot, which is relative to its rectangle.
    d.pivot = at;
    return d;
}

QuadDraw SceneDrawList::PlaceParticle(const Particle& p, const CameraProjection& projection) {
    float aspect = 1.0f;
    QuadDraw q;
    if (p.sprite) {
        q.texture = p.sprite->texture;
        q.source = p.sprite->rect;
        // A sprite rectangle without height keeps the aspect of 1 and avoids a division by zero.
        if (p.sprite->rect.height > 0)
            aspect = static_cast<float>(p.sprite->rect.width) / p.sprite->rect.height;
    }
    const float height = p.size * projection.PixelsPerUnitY();
    const float width = p.size * aspect * projection.PixelsPerUnitX();
    const Vec2 at = projection.WorldToPixels(p.position.XY());
    q.pivot = {width * 0.5f, height * 0.5f};
    q.rect = {at.x - q.pivot.x, at.y - q.pivot.y, width, height};
    q.rotation = p.rotation;
    q.color = p.color;
    return q;
}

void SceneDrawList::AddParticles(const ParticleSystem& system, const CameraProjection& projection) {
    std::uint32_t index = 0;
    for (const Particle& p : system.Particles()) {
        // Counted before the filters, so skipped particles leave gaps; sorting needs only the
        // relative order.
        ++index;
        if (p.color.a <= 0.0f || !(p.size > 0.0f) ||
            (p.sprite && !SpriteLibrary::Drawable(*p.sprite)))
            continue;
        // A turned particle reaches at most half its diagonal from its centre.
        const float aspect = p.sprite && p.sprite->rect.height > 0
                                 ? static_cast<float>(p.sprite->rect.width) / p.sprite->rect.height
                                 : 1.0f;
        // Holds for any rotation, so the view test can ignore the angle. A square of size 2
        // reaches about 1.41.
        const float reach = 0.5f * p.size * std::hypot(1.0f, aspect);
        const Vec2 c = p.position.XY();
        if (!projection.Sees(c.x - reach, c.y - reach, c.x + reach, c.y + reach)) {
            ++culled_;
            continue;
        }
        SceneDrawItem& item = items_.emplace_back();
        item.kind = SceneDrawItem::Kind::Sprite;
        item.order = system.SortingOrder();
        item.serial = system.Serial();
        item.index = index;
        item.quad = PlaceParticle(p, projection);
    }
}

void SceneDrawList::Build(const Scene& scene, const CameraProjection& projection) {
    items_.clear();
    culled_ = 0;
    for (SpriteRenderer* r : SpriteRenderer::EnabledRenderers()) {
        if (&r->scene() != &scene)
            continue;
        const SpritePtr& sprite = r->GetSprite();
        // A deferred sprite may still lack its texture here; it passes, and Drawable settles it
        // below.
        if (!sprite || (sprite->texture == kNoTexture && !sprite->deferred) ||
            r->DrawColor().a <= 0.0f)
            continue;
        const Bounds b = r->WorldBounds();
        const Vec3 mn = b.Min(), mx = b.Max();
        if (!projection.Sees(mn.x, mn.y, mx.x, mx.y)) {
            ++culled_;
            continue;
        }
        // Comes after the view test, so deferred pictures outside the view are not asked for.
        if (!SpriteLibrary::Drawable(*sprite))  // a picture left for its first draw: now
            continue;
        if (r->Tiled()) {
            std::uint32_t tile = 0;
            // Tiles share order and serial, so the index alone keeps their row order through the
            // sort. Culling was decided for the whole renderer, not per tile.
            PlaceTiles(*r, projection, [&](const QuadDraw& piece) {
                SceneDrawItem& item = items_.emplace_back();
                item.kind = SceneDrawItem::Kind::Sprite;
                item.order = r->SortingOrder();
                item.serial = r->Serial();
                item.index = tile++;
                item.quad = piece;
            });
            continue;
        }
        SceneDrawItem& item = items_.emplace_back();
        item.kind = SceneDrawItem::Kind::Sprite;
        item.order = r->SortingOrder();
        item.serial = r->Serial();
        item.quad = PlaceSprite(*r, projection);
    }
    for (const ParticleSystem* system : ParticleSystem::EnabledSystems()) {
        if (&system->scene() == &scene)
            AddParticles(*system, projection);
    }
    // Texts are not tested against the view and never add to culled_.
    for (Text* text : Text::EnabledTexts()) {
        if (text->Space() != TextSpace::World || &text->scene() != &scene ||
            text->GetText().empty() || text->GetColor().a <= 0.0f)
            continue;
        SceneDrawItem& item = items_.emplace_back();
        item.kind = SceneDrawItem::Kind::Text;
        item.order = text->SortingOrder();
        item.serial = text->Serial();
        item.text = PlaceText(*text, projection);
    }
    // std::sort is not stable, so serial and index must settle ties. Comparing instead of
    // subtracting keeps extreme orders from overflowing.
    std::sort(items_.begin(), items_.end(), [](const SceneDrawItem& a, const SceneDrawItem& b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.serial != b.serial ? a.serial < b.serial : a.index < b.index;
    });
}

}  // namespace platform
