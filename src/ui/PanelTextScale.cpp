/*
 * Records each text's font size at start and computes every later size from that record, so
 * rounding does not build up from frame to frame.
 */
#include "ui/PanelTextScale.h"

#include <algorithm>
#include <cmath>

namespace game {

void PanelTextScale::OnStart() {
    fullSizes.clear();
    for (const auto& t : texts)
        fullSizes.push_back(t.Get() != nullptr ? t.Get()->FontSize() : 0);
}

void PanelTextScale::Apply() {
    const platform::RectTransform* rt = panel.Get();
    if (rt == nullptr || openHeight <= 0.0f)
        return;
    const float share = std::clamp(rt->Size().y / openHeight, 0.0f, 1.0f);
    for (std::size_t i = 0; i < texts.size() && i < fullSizes.size(); ++i) {
        platform::Text* t = texts[i].Get();
        if (t == nullptr)
            continue;
        // With a full size of 20, a share of 0.25 gives 5 and the text is hidden; 0.3 gives 6 and
        // it shows.
        const int size = static_cast<int>(std::lround(static_cast<float>(fullSizes[i]) * share));
        t->SetFontSize(size);
        platform::Color c = t->GetColor();
        c.a = size >= 6 ? 1.0f : 0.0f;
        t->SetColor(c);
    }
}

}  // namespace game
