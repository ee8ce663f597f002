#pragma once
// Textures of the PNG pictures in the assets folder, loaded on first use and kept by path:
// asking again for a path gives the same texture. A picture that is missing or broken is
// logged once (by the asset loader) and stays kNoTexture, without retrying every frame.

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

class AssetLoader;

class TextureLibrary {
public:
    // Keeps references to both, which must outlive it.
    TextureLibrary(Renderer& renderer, const AssetLoader& assets)
        : renderer_(renderer), assets_(assets) {}
    ~TextureLibrary() { Clear(); }
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    TextureId Get(std::string_view path);

    // Loads the pictures of the paths not loaded yet, decoding them on several threads
    // (as many as the process may run on, up to 8), then makes their textures here. Paths
    // that cannot be read or decoded are left for Get, which logs why.
    void Preload(std::span<const std::string> paths);

    // A sprite of a region of the picture (all of it when the region is empty); null when
    // the picture cannot be loaded or the region does not lie inside it (logged).
    SpritePtr MakeSprite(std::string_view path, PixelRect region = {}, Vec2 pivot = {0.5f, 0.5f},
                         float pixelsPerUnit = 100.0f);

    // Releases the path's texture (sprites made from it draw nothing afterwards); asking
    // for the path again loads it again.
    void Release(std::string_view path);
    // Releases every texture (sprites made from them draw nothing afterwards).
    void Clear();
    std::size_t Count() const { return textures_.size(); }

private:
    Renderer& renderer_;
    const AssetLoader& assets_;
    std::map<std::string, TextureId, std::less<>> textures_;
};

}  // namespace platform
