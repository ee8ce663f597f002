#pragma once
// Keeps the texts of a growing panel in step with it: each text's size is its full size
// times the panel's present share of its open height, and a text too small to read is
// hidden, so lines never spill over a panel still opening.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

class PanelTextScale : public platform::Component {
public:
    platform::Handle<platform::RectTransform> panel;
    float openHeight = 1.0f;
    std::vector<platform::Handle<platform::Text>> texts;

    void Apply();

protected:
    void OnStart() override;
    void OnLateUpdate() override { Apply(); }

private:
    std::vector<int> fullSizes;
};

}  // namespace game
