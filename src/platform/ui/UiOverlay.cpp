/*
 * Gathers the UI items afresh on each draw and sends them to the renderer in list order, so later
 * items cover earlier ones. Images may become several quads or none; texts become one draw command
 * each.
 */
#include "platform/ui/UiOverlay.h"

#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiImageGeometry.h"

namespace platform {

void UiOverlay::DrawOverlay(Renderer& renderer) {
    UiDrawList::Collect(items_);
    for (const UiDrawItem& item : items_) {
        const float scale = item.canvas != nullptr ? item.canvas->Scale() : 1.0f;
        const UiRect& r = item.screenRect;
        if (item.kind == UiDrawItem::Kind::UiImage) {
            const UiImageQuads quads =
                UiImageGeometry::Build(UiImageLook::Of(*item.image, r, scale));
            for (const QuadDraw& q : quads.Quads())
                renderer.DrawQuad(q);
            continue;
        }
        const Text& text = *item.text;
        // Texts outside canvas space, empty ones and fully transparent ones issue no draw.
        if (text.Space() != TextSpace::Canvas || text.GetText().empty() ||
            text.GetColor().a <= 0.0f)
            continue;
        TextDraw draw = text.DrawCommand({r.x, r.y, r.width, r.height});
        // The rectangle is already in screen pixels, so the canvas scale is handed over
        // separately.
        draw.scale = scale;
        renderer.DrawText(draw);
    }
}

}  // namespace platform
