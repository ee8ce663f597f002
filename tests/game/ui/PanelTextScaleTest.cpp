// The result screen's texts grow with its window: never full size over a window still
// opening, hidden while too small to read.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/object/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PanelTextScale.h"

namespace game {
namespace {

TEST(PanelTextScaleTest, TextsFollowTheWindowsShareOfItsOpenHeight) {
    platform::Scene scene;
    platform::GameObject& window = scene.CreateObject("window");
    auto& rt = window.AddComponent<platform::RectTransform>();
    rt.SetFixed({0.5f, 0.5f}, {}, {440, 520});
    auto& text = scene.CreateObject("score", &window).AddComponent<platform::Text>();
    text.SetFontSize(40);
    text.SetColor(platform::Color::White());
    auto& scale = window.AddComponent<PanelTextScale>();
    scale.panel = &rt;
    scale.openHeight = 520;
    scale.texts.emplace_back(&text);
    scene.RunStartPhase();  // the full sizes are taken before the window starts to open

    struct Case {
        float height;
        int fontSize;
        bool shown;
    };
    for (const Case c : {Case{0, 0, false}, Case{52, 4, false}, Case{260, 20, true},
                         Case{520, 40, true}, Case{600, 40, true}}) {
        rt.SetSize({440, c.height});
        scale.Apply();
        EXPECT_EQ(text.FontSize(), std::max(1, c.fontSize)) << c.height;
        EXPECT_EQ(text.GetColor().a > 0.0f, c.shown) << c.height;
    }
}

}  // namespace
}  // namespace game
