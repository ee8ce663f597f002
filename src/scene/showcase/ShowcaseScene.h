#pragma once
// The presentation layer's test scene, shown by the game's window until the run exists and
// drawn by the screenshot test: sprites sorted by order (down to the extremes of the
// 32-bit range), tinted, translucent, additive, turned, mirrored and scaled; English and
// Russian text in the world and in a screen overlay; localized lines with numbered
// arguments; the UI widgets with the game's art (ShowcaseUi), sparkles, a music loop and
// a click sound (ShowcaseSound), and the screen filters (ShowcaseFilters). It reacts to
// input: a click or tap puts a paw where it landed, arrow keys light up the half of the
// screen they touch, Return switches the language (unless an input field is being edited),
// buttons click, the field takes text, F2 switches the screen filters on and off and F3
// flashes their chromatic aberration.

#include <memory>

#include "platform/i18n/Localization.h"
#include "platform/render/TextureId.h"

namespace platform {
class AssetLoader;
class Renderer;
class Scene;
class SpriteLibrary;
class TextureLibrary;
}  // namespace platform

namespace game::showcase {

class ShowcaseScene {
public:
    // Makes the atlas texture on `renderer` (which must outlive this object) and reads the
    // phrase tables through `assets`.
    ShowcaseScene(platform::Renderer& renderer, const platform::AssetLoader& assets);
    ~ShowcaseScene();
    ShowcaseScene(const ShowcaseScene&) = delete;
    ShowcaseScene& operator=(const ShowcaseScene&) = delete;

    // Creates the scene's objects. They use this object's phrase tables: destroy the scene
    // before this object.
    void Build(platform::Scene& scene);

    platform::Localization& Phrases() { return phrases_; }
    platform::SpriteLibrary& Sprites() { return *sprites_; }

private:
    platform::Renderer& renderer_;
    platform::Localization phrases_;
    std::unique_ptr<platform::TextureLibrary> textures_;
    std::unique_ptr<platform::SpriteLibrary> sprites_;
    platform::TextureId atlas_ = platform::kNoTexture;
};

}  // namespace game::showcase
