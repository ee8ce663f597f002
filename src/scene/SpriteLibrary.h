#pragma once
// Pictures by name. Scene assembly asks for every sprite by the name the content gives it
// ("Rooms/floor_kitchen_0"). Pictures added by hand come first; any other name goes to the
// art atlas when one is attached, so the game has one source of pictures. Without either
// every lookup is null and the scene is built anyway (sizes come from the content, so the
// run works without pictures, as it does headless).

#include <map>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"

namespace platform {
class SpriteLibrary;
}

namespace game {

class SpriteLibrary {
public:
    // The library scene assembly uses.
    static SpriteLibrary& Global();

    // The sprite added under that name, else the atlas's (which loads it on first use and
    // logs an unknown name once), else null; null for an empty name.
    platform::SpritePtr Find(std::string_view name) const;
    // Lookups fall through to `atlas` (null detaches it). The atlas must outlive the
    // attachment: detach it before the atlas goes.
    void SetAtlas(platform::SpriteLibrary* atlas) { atlas_ = atlas; }
    void Add(std::string name, platform::SpritePtr sprite);
    void Clear() { sprites_.clear(); }
    std::size_t Size() const { return sprites_.size(); }

private:
    std::map<std::string, platform::SpritePtr, std::less<>> sprites_;
    platform::SpriteLibrary* atlas_ = nullptr;
};

// Shorthand for SpriteLibrary::Global().Find(name).
platform::SpritePtr FindSprite(std::string_view name);

}  // namespace game
