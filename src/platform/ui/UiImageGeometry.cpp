/*
 * Turns the look of an image into screen-pixel quads, nine at most, without keeping state between
 * calls. Build starts from BuildUpright, which turns away what would not show, makes one quad or
 * the slices, and trims them with Cut when the image is partly filled. Rotation and flips come
 * last, so the fill line is taken on the upright picture and turns with it.
 */
#include "platform/ui/UiImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteLibrary.h"

namespace platform {
namespace {

QuadDraw Quad(const Rect& rect, const PixelRect& source, const UiImageLook& look) {
    QuadDraw q;
    q.texture = look.sprite != nullptr ? look.sprite->texture : kNoTexture;
    q.source = source;
    q.rect = rect;
    q.color = look.color;
    return q;
}

// Border sizes on the screen along one axis, shrunk together when they do not fit.
void FitBorders(float size, float& low, float& high) {
    // Both ends shrink by one factor, which keeps their proportion: borders of 20 and 40 in a size
    // of 30 get k = 0.5 and become 10 and 20, leaving no middle.
    const float both = low + high;
    if (both > size && both > 0.0f) {
        const float k = size / both;
        low *= k;
        high *= k;
    }
}

void Slice(const UiImageLook& look, const UiRect& r, UiImageQuads& out) {
    const Sprite& s = *look.sprite;
    const SpriteBorder& b = s.border;
    float left = b.left * look.canvasScale, right = b.right * look.canvasScale;
    float bottom = b.bottom * look.canvasScale, top = b.top * look.canvasScale;
    FitBorders(r.width, left, right);
    FitBorders(r.height, bottom, top);
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const PixelRect& src = s.rect;
    const int sx[4] = {src.x, src.x + b.left, src.x + src.width - b.right, src.x + src.width};
    // Texture rows run from the top: the screen's bottom row is the region's last rows.
    const int sy[4] = {src.y + src.height, src.y + src.height - b.bottom, src.y + b.top, src.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect rect{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Row 0 is the bottom on the screen while sy runs downwards in value, so the upper
            // texture row of a band is sy[row + 1]. For a region at y 0, 32 high, with borders of
            // 8, sy is 32, 24, 8, 0 and row 0 reads 8 rows from 24.
            const PixelRect source{sx[col], sy[row + 1], sx[col + 1] - sx[col],
                                   sy[row] - sy[row + 1]};
            // A side without a border, or a middle squeezed away, gives an empty cell; skipping it
            // means count can be below nine.
            if (rect.Empty() || source.width <= 0 || source.height <= 0)
                continue;
            out.quads[out.count++] = Quad(rect, source, look);
        }
    }
}

}  // namespace

UiImageLook UiImageLook::Of(const UiImage& image, const UiRect& screenRect, float canvasScale) {
    return {screenRect,         image.sprite.get(),   image.color, image.fillMethod,
            image.FillAmount(), image.preserveAspect, canvasScale, image.rotation,
            image.flipX,        image.flipY};
}

UiRect UiImageGeometry::FitAspect(const UiRect& rect, float aspect) {
    // Written as a negation so that a NaN aspect also returns the rectangle unchanged.
    if (!(aspect > 0.0f) || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    // A rectangle too wide for the shape keeps its height: 200 by 100 with aspect 1 gives a width
    // of 100, moved right by 50.
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    const float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

bool UiImageGeometry::Cut(QuadDraw& q, FillMethod method, float line) {
    const bool horizontal = method == FillMethod::Horizontal;
    const float start = horizontal ? q.rect.x : q.rect.y;
    const float size = horizontal ? q.rect.width : q.rect.height;
    if (line <= start)
        return false;
    if (method == FillMethod::None || line >= start + size)
        return true;
    // Here the line lies strictly inside the quad, so size is above zero and the division is
    // sound.
    const float share = (line - start) / size;
    // A plain colour quad has an empty source, which must stay empty; only its rectangle is cut.
    const bool textured = q.source.width > 0 && q.source.height > 0;
    if (horizontal) {
        q.rect.width = line - start;
        // Rounded to whole texels but at least one, so a thin sliver does not end up with an empty
        // source: 10 texels at a share of 0.02 would round to 0 and keep 1.
        if (textured)
            q.source.width = std::max(1, static_cast<int>(std::lround(q.source.width * share)));
    } else {
        q.rect.height = line - start;
        if (textured) {
            // Keep the region's bottom rows: they are its last ones.
            const int kept = std::max(1, static_cast<int>(std::lround(q.source.height * share)));
            // Moves the start down before the height is overwritten, as it needs the old height.
            // 40 rows from y 0 with 10 kept start at 30.
            q.source.y += q.source.height - kept;
            q.source.height = kept;
        }
    }
    return true;
}

UiImageQuads UiImageGeometry::Build(const UiImageLook& look) {
    UiImageQuads out = BuildUpright(look);
    const bool turned = std::isfinite(look.rotation) && look.rotation != 0.0f;
    const bool mirrored = look.sprite != nullptr && !look.sprite->border.Any();
    // The centre comes from the whole image rectangle, not from the fitted or cut quads, so the
    // turning point stays put as the fill changes.
    const float cx = look.rect.x + look.rect.width * 0.5f;
    const float cy = look.rect.y + look.rect.height * 0.5f;
    for (std::size_t i = 0; i < out.count; ++i) {
        QuadDraw& q = out.quads[i];
        if (turned) {
            q.rotation = look.rotation;
            // The pivot is relative to the quad's own corner and may lie outside it: with the
            // centre at x 130, a slice starting at x 150 gets -20.
            q.pivot = {cx - q.rect.x, cy - q.rect.y};
        }
        if (mirrored) {
            q.flipX = look.flipX;
            q.flipY = look.flipY;
        }
    }
    return out;
}

UiImageQuads UiImageGeometry::BuildUpright(const UiImageLook& look) {
    UiImageQuads out;
    if (look.color.a <= 0.0f || look.rect.width <= 0.0f || look.rect.height <= 0.0f)
        return out;
    if (look.sprite != nullptr && !SpriteLibrary::Drawable(*look.sprite))
        return out;
    const float amount = look.fillMethod == FillMethod::None ? 1.0f : look.fillAmount;
    // The negated test drops a NaN amount as well as zero and below.
    if (!(amount > 0.0f))
        return out;

    UiRect drawn = look.rect;
    if (look.sprite == nullptr) {
        out.quads[out.count++] = Quad({drawn.x, drawn.y, drawn.width, drawn.height}, {}, look);
    } else if (look.sprite->border.Any()) {
        Slice(look, drawn, out);
    } else {
        const PixelRect& src = look.sprite->rect;
        if (look.preserveAspect && src.height > 0)
            drawn = FitAspect(drawn, static_cast<float>(src.width) / src.height);
        out.quads[out.count++] = Quad({drawn.x, drawn.y, drawn.width, drawn.height}, src, look);
    }
    if (amount >= 1.0f)
        return out;

    // Measured on the fitted rectangle. A square sprite in a 200 by 100 rectangle at x 0 is drawn
    // from 50 to 150, so an amount of 0.25 puts the line at 75.
    const float line = look.fillMethod == FillMethod::Horizontal ? drawn.x + drawn.width * amount
                                                                 : drawn.y + drawn.height * amount;
    // Packs the surviving quads to the front in their order; kept never passes i, so no unread
    // quad is overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.count; ++i) {
        QuadDraw q = out.quads[i];
        if (Cut(q, look.fillMethod, line))
            out.quads[kept++] = q;
    }
    out.count = kept;
    return out;
}

}  // namespace platform
