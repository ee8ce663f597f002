#pragma once
// A text: the string a label shows, and how it is drawn.
//
// Two kinds, by Space():
// - Canvas (the default): a UI text. Its widget decides the rectangle; the UI draws it
//   with DrawCommand(rect) in its own order. The scene renderer leaves it alone.
// - World: a text in the scene, drawn by the scene renderer among the sprites by sorting
//   order (and creation order on ties, as sprites). Rect() is its box in the object's
//   local units around the object's position (an empty box anchors the text at the
//   position itself); the transform's position, rotation and scale apply, and raster
//   pixels become world units at PixelsPerUnit(), as sprites do.
//
// A subclass that overrides OnEnable or OnDisable must call this class's version.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/object/Component.h"
#include "platform/render/TextAnchor.h"
#include "platform/render/TextDraw.h"

namespace platform {

enum class TextSpace { Canvas, World };

class Text : public Component {
public:
    static constexpr std::string_view kDefaultFont = "Fonts/DejaVuSans.ttf";
    static constexpr std::string_view kBoldFont = "Fonts/DejaVuSans-Bold.ttf";

    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { text_.assign(text); }
    // Room for a text of this many bytes, so that a kept widget's next texts fit.
    void ReserveText(std::size_t bytes) { text_.reserve(bytes); }

    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // Asset path of the TrueType font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string_view font) { font_.assign(font); }
    // In raster pixels; values below 1 are taken as 1.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int pixels) { fontSize_ = pixels < 1 ? 1 : pixels; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    // Break lines at the rectangle's width.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

    TextSpace Space() const { return space_; }
    void SetSpace(TextSpace space) { space_ = space; }
    const Rect& GetRect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    std::int32_t SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }
    // Raster pixels per world unit (world texts); values not above 0 are refused.
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) {
        if (ppu > 0.0f)
            pixelsPerUnit_ = ppu;
    }

    // The draw call of this text laid out in a screen rectangle (logical pixels). Views
    // into this component: use it before the text changes.
    TextDraw DrawCommand(const Rect& screenRect) const;

    std::uint64_t Serial() const { return serial_; }
    // The texts that are enabled and active, in no particular order.
    static std::span<Text* const> EnabledTexts() { return Enabled(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Text*>& Enabled();

    std::string text_;
    Color color_ = Color::Black();
    std::string font_{kDefaultFont};
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = false;
    TextSpace space_ = TextSpace::Canvas;
    Rect rect_;
    std::int32_t sortingOrder_ = 0;
    float pixelsPerUnit_ = 100.0f;
    std::uint64_t serial_ = 0;
    std::size_t enabledIndex_ = 0;
};

}  // namespace platform
