#pragma once
// The test scene's UI, drawn with the game's art over the lower right of the picture: a
// panel with a nine-slice frame holding tabs (a toggle group), an input field, buttons in
// their normal, pressed and disabled looks (the first clicks), a gauge filled part way and
// a list of rows whose texts the scene fills in. Its labels are localized.

namespace platform {
class Localization;
class Scene;
class SpriteLibrary;
class Text;
}  // namespace platform

namespace game::showcase {

class ShowcaseSound;

struct ShowcaseUiRows {
    platform::Text* clock = nullptr;
    platform::Text* pointer = nullptr;
};

class ShowcaseUi {
public:
    // The panel's place on the 540 x 960 canvas.
    static constexpr float kLeft = 230.0f, kBottom = 100.0f, kWidth = 298.0f, kHeight = 238.0f;
    static constexpr float kGaugeFill = 0.65f;

    // Makes the canvas (with the event system and the overlay that draws it) and the
    // widgets. The scene keeps pointers to `sprites`, `phrases` and `sound`.
    static ShowcaseUiRows Build(platform::Scene& scene, platform::SpriteLibrary& sprites,
                                platform::Localization& phrases, ShowcaseSound& sound);
    // Sparkles (a seeded particle system, so every run shows the same ones) around a world
    // point.
    static void BuildSparkles(platform::Scene& scene, platform::SpriteLibrary& sprites, float x,
                              float y);
};

}  // namespace game::showcase
