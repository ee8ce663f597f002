#include "scene/SpriteLookup.h"

#include "platform/render/SpriteLibrary.h"

namespace game {

platform::SpritePtr FindSprite(std::string_view name) {
    platform::SpriteLibrary* library = platform::SpriteLibrary::Current();
    return library != nullptr ? library->Get(name) : nullptr;
}

}  // namespace game
