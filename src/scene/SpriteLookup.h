#pragma once
// Scene assembly asks for every picture by the name the content gives it
// ("Rooms/floor_kitchen_0"). The pictures themselves live in one place, the current
// platform::SpriteLibrary; this is only the lookup. Without a current library (headless)
// every lookup is null and the scene is built anyway: sizes come from the content, so the
// run works without pictures.

#include <string_view>

#include "platform/render/Sprite.h"

namespace game {

// The current library's sprite of that name (made on first use; an unknown name is
// logged once by the library), or null: for an empty name or with no current library.
platform::SpritePtr FindSprite(std::string_view name);

}  // namespace game
