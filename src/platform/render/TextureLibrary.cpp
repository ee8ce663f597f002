#include "platform/render/TextureLibrary.h"

#include <memory>

#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"

namespace platform {

TextureId TextureLibrary::Get(std::string_view path) {
    if (const auto found = textures_.find(path); found != textures_.end())
        return found->second;
    TextureId id = kNoTexture;
    if (const auto picture = assets_.LoadPicture(path))
        id = renderer_.CreateTexture(*picture, path);
    textures_.emplace(std::string(path), id);
    return id;
}

SpritePtr TextureLibrary::MakeSprite(std::string_view path, PixelRect region, Vec2 pivot,
                                     float pixelsPerUnit) {
    const TextureId texture = Get(path);
    if (texture == kNoTexture)
        return nullptr;
    const TextureSize size = renderer_.QueryTexture(texture);
    if (region.width <= 0 || region.height <= 0)
        region = {0, 0, size.width, size.height};
    if (region.x < 0 || region.y < 0 || region.x + region.width > size.width ||
        region.y + region.height > size.height || !(pixelsPerUnit > 0.0f)) {
        Log::Error("Sprite of \"" + std::string(path) + "\": region or scale outside the picture");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name.assign(path);
    sprite->texture = texture;
    sprite->rect = region;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

void TextureLibrary::Clear() {
    for (const auto& [path, id] : textures_)
        renderer_.ReleaseTexture(id);
    textures_.clear();
}

}  // namespace platform
