#pragma once
// Pictures by name. Scene assembly asks for every sprite by the name the content gives it;
// until the game's art is loaded into the library every lookup is null, and the scene is
// built anyway (sizes come from the content, so the run works without pictures).

#include <map>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

namespace game {

class SpriteLibrary {
public:
    // The library scene assembly uses.
    static SpriteLibrary& Global();

    // The sprite, or null when none is known by that name (or the name is empty).
    platform::SpritePtr Find(std::string_view name) const;
    void Add(std::string name, platform::SpritePtr sprite);
    void Clear() { sprites_.clear(); }
    std::size_t Size() const { return sprites_.size(); }

private:
    std::map<std::string, platform::SpritePtr, std::less<>> sprites_;
};

// Shorthand for SpriteLibrary::Global().Find(name).
platform::SpritePtr FindSprite(std::string_view name);

}  // namespace game
