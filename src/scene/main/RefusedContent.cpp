/*
 * Writes the whole problem list to standard error before trying to open a window, so the reasons
 * are on record even when none opens. It then builds a small scene of its own, a camera and a
 * canvas with two text boxes, and hands it to the window to run. Both ways out return 1, so the
 * exit code does not tell whether anything was shown.
 */
#include "scene/main/RefusedContent.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextAnchor.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiOverlay.h"

namespace game::scene {
namespace {

// Lines that fit the portrait window; the rest are counted.
constexpr std::size_t kShownProblems = 12;

// Adds a text object under the canvas. Wrapping is on because a problem's text can be wider than
// its box. The reference points into the canvas's scene, so use it only while that scene lives.
platform::Text& TextBox(platform::GameObject& canvas, const char* name, platform::Vec2 anchor,
                        platform::Vec2 size, int fontSize) {
    platform::GameObject& o = canvas.scene().CreateObject(name, &canvas);
    o.AddComponent<platform::RectTransform>().SetFixed(anchor, {}, size);
    auto& text = o.AddComponent<platform::Text>();
    text.SetColor(platform::Color::White());
    text.SetFontSize(fontSize);
    text.SetWrap(true);
    text.SetAlignment(platform::TextAnchor::UpperLeft);
    return text;
}

}  // namespace

int ShowRefusedContent(const WindowOptions& options, const platform::AssetLoader& assets,
                       const std::vector<std::string>& problems) {
    for (const std::string& p : problems)
        std::cerr << p << '\n';
    std::cerr << problems.size() << " problem(s) in the content: the game does not start\n";

    std::optional<GameWindow> window = GameWindow::Open(options, assets);
    if (!window)
        return 1;
    platform::Time::Reset();
    platform::Scene scene;
    platform::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<platform::Camera>().SetBackgroundColor({0.1f, 0.05f, 0.06f, 1});

    platform::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    canvas.AddComponent<platform::UiOverlay>();
    TextBox(canvas, "Title", {0.5f, 0.88f}, {480, 120}, 30)
        .SetText("The game's content is broken and the game cannot start.");
    std::string shown;
    for (std::size_t i = 0; i < std::min(problems.size(), kShownProblems); ++i)
        shown += problems[i] + "\n";
    // With 15 problems the box lists 12 and ends with "... and 3 more"; with 12 or fewer this line
    // is left out.
    if (problems.size() > kShownProblems)
        shown += "... and " + std::to_string(problems.size() - kShownProblems) + " more\n";
    TextBox(canvas, "Problems", {0.5f, 0.45f}, {480, 640}, 18).SetText(shown);

    platform::SceneRenderer sceneRenderer(window->Renderer());
    window->Run(scene, sceneRenderer);
    return 1;
}

}  // namespace game::scene
