#pragma once
// How a UI image comes down to renderer quads: the decisions of drawing it, kept apart from
// any device so they can be tested.
//
// - No sprite: one rectangle of plain colour over the image's rectangle.
// - A sprite with a nine-slice border: nine quads; the corners keep their size (a sprite
//   pixel is a canvas unit, times the canvas scale on the screen), the edges stretch along
//   them and the middle both ways. Borders that do not fit a small rectangle shrink in
//   proportion, so the corners meet and nothing is drawn inside out. preserveAspect does
//   not apply to sliced sprites (their point is to stretch).
// - A sprite without a border: one quad; with preserveAspect the sprite keeps its shape,
//   as large as fits, centred in the rectangle.
// - Fill (Horizontal from the left, Vertical from the bottom): every quad is cut at the
//   fill line of the drawn rectangle, the texture region with it, so a sliced gauge keeps
//   its left (bottom) end and loses the rest. Amount 0 draws nothing.
// - Rotation turns every quad about the centre of the image's rectangle, so the pieces of a
//   sliced or filled image turn as one. Flips mirror the picture of an image without a slice
//   border (a sliced one keeps its corners where they are).
// Nothing is drawn for a fully transparent colour, an empty rectangle or a sprite without
// a texture.

#include <array>
#include <cstddef>
#include <span>

#include "platform/math/Color.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace platform {

struct UiImageLook {
    UiRect rect;  // screen pixels, origin bottom-left
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    float canvasScale = 1.0f;  // screen pixels per canvas unit (sizes the slice borders)
    float rotation = 0.0f;     // degrees counter-clockwise about the rectangle's centre
    bool flipX = false;
    bool flipY = false;

    static UiImageLook Of(const UiImage& image, const UiRect& screenRect, float canvasScale);
};

struct UiImageQuads {
    std::array<QuadDraw, 9> quads{};
    std::size_t count = 0;
    std::span<const QuadDraw> Quads() const { return {quads.data(), count}; }
};

class UiImageGeometry {
public:
    static UiImageQuads Build(const UiImageLook& look);
    // Build before the rotation and flips.
    static UiImageQuads BuildUpright(const UiImageLook& look);

    // The largest rectangle of this width / height shape centred in `rect`.
    static UiRect FitAspect(const UiRect& rect, float aspect);
    // Keeps the part of the quad left of (Horizontal) or below (Vertical) the line, with the
    // matching part of its texture region; false when nothing is left.
    static bool Cut(QuadDraw& quad, FillMethod method, float line);
};

}  // namespace platform
