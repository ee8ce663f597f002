#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace platform {
namespace {

// `parentWorld`: the world rectangle of the node's parent where the walk has it (the parent
// has a RectTransform), so that each rectangle is worked out once instead of once for
// every descendant.
void Walk(const GameObject& node, const Canvas& canvas, std::vector<UiDrawItem>& out,
          const UiRect* parentWorld) {
    if (!node.ActiveInHierarchy())
        return;
    UiRect world;
    const RectTransform* rt = node.GetComponent<RectTransform>();
    if (rt != nullptr) {
        world = parentWorld != nullptr ? rt->WorldRectIn(*parentWorld) : rt->WorldRect();
        const UiRect screen = canvas.ToScreen(world);
        for (const auto& c : node.Components()) {
            if (!c->IsActiveAndEnabled())
                continue;
            if (auto* image = dynamic_cast<const UiImage*>(c.get())) {
                out.push_back({UiDrawItem::Kind::UiImage, screen, image, nullptr, &canvas});
            } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
                out.push_back({UiDrawItem::Kind::Text, screen, nullptr, text, &canvas});
            }
        }
    }
    for (const Transform* child : node.transform().Children())
        Walk(child->gameObject(), canvas, out, rt != nullptr ? &world : nullptr);
}

}  // namespace

void UiDrawList::CollectCanvas(const Canvas& canvas, std::vector<UiDrawItem>& out) {
    for (const Transform* child : canvas.transform().Children())
        Walk(child->gameObject(), canvas, out, nullptr);
}

void UiDrawList::Collect(std::vector<UiDrawItem>& out) {
    out.clear();
    // Reused every frame (main thread only): collecting allocates nothing once grown.
    static std::vector<Canvas*> canvases;
    Canvas::EnabledCanvases(canvases);  // front first
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        CollectCanvas(**it, out);
}

}  // namespace platform
