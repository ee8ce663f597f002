/*
 * Keeps a shared list of the enabled texts and packs a text's settings into a draw command. Each
 * listed text knows its own index, so OnDisable needs no search.
 */
#include "platform/ui/Text.h"

#include "platform/render/DrawSerial.h"

namespace platform {

Text::Text() : serial_(DrawSerial::Next()) {}

std::vector<Text*>& Text::Enabled() {
    static std::vector<Text*> texts;
    return texts;
}

void Text::OnEnable() {
    auto& list = Enabled();
    enabledIndex_ = list.size();
    list.push_back(this);
}

void Text::OnDisable() {
    auto& list = Enabled();
    if (enabledIndex_ < list.size() && list[enabledIndex_] == this) {
        // The last entry fills the gap and takes over this index, which is why the list has no
        // stable order.
        list[enabledIndex_] = list.back();
        list[enabledIndex_]->enabledIndex_ = enabledIndex_;
        list.pop_back();
    }
}

TextDraw Text::DrawCommand(const Rect& screenRect) const {
    TextDraw draw;
    draw.font = font_;
    draw.pixelSize = fontSize_;
    draw.text = text_;
    draw.color = color_;
    draw.rect = screenRect;
    draw.anchor = alignment_;
    draw.wrap = wrap_;
    return draw;
}

}  // namespace platform
