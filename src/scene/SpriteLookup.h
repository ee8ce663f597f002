#pragma once
// Scene assembly asks for every picture by the name the content gives it
// ("Rooms/floor_kitchen_0"). The pictures themselves live in one place, the current
// platform::SpriteLibrary; this is only the lookup. Without a current library (headless)
// each name gets a stand-in sprite of its own with no picture, and the scene is built
// anyway: sizes come from the content, so the run works, and plays the same, without
// pictures.

#include <string_view>

#include "platform/render/Sprite.h"

namespace game {

// The current library's sprite of that name (made on first use; an unknown name is
// logged once by the library); without a current library the name's stand-in (the same
// one each time); null for an empty name.
platform::SpritePtr FindSprite(std::string_view name);

}  // namespace game
