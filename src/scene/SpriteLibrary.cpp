/*
 * Finds sprites by name, first among those added by hand, then in the attached atlas.
 */
#include "scene/SpriteLibrary.h"

#include <utility>

#include "platform/render/SpriteLibrary.h"

namespace game {

SpriteLibrary& SpriteLibrary::Global() {
    static SpriteLibrary library;
    return library;
}

platform::SpritePtr SpriteLibrary::Find(std::string_view name) const {
    if (name.empty())
        return nullptr;
    const auto it = sprites_.find(name);
    // An entry added with a null sprite also ends the search, so the atlas is not asked.
    if (it != sprites_.end())
        return it->second;
    return atlas_ != nullptr ? atlas_->Get(name) : nullptr;
}

void SpriteLibrary::Add(std::string name, platform::SpritePtr sprite) {
    // Adding a name again replaces its sprite.
    sprites_[std::move(name)] = std::move(sprite);
}

platform::SpritePtr FindSprite(std::string_view name) {
    return SpriteLibrary::Global().Find(name);
}

}  // namespace game
