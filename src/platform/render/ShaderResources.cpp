/*
 * Hands out cached textures and render targets by slot. Texture and Target both go through Get,
 * which returns what the slot holds while kind and size match and otherwise releases and remakes
 * it. One renderer at a time owns all slots.
 */
#include "platform/render/ShaderResources.h"

namespace platform {

TextureId ShaderResources::Get(Renderer& renderer, int slot, int width, int height, bool target) {
    if (slot < 0 || slot >= kSlots || width <= 0 || height <= 0)
        return kNoTexture;
    if (renderer_ != &renderer) {
        Release();
        renderer_ = &renderer;
    }
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (s.texture != kNoTexture && s.target == target && s.width == width && s.height == height)
        return s.texture;
    renderer.ReleaseTexture(s.texture);
    // The key returns to 0 so that the contents count as stale, while the picture buffer is moved
    // across and keeps its pixels.
    s = Slot{kNoTexture, target, width, height, 0, std::move(s.picture)};
    if (target) {
        s.texture = renderer.CreateRenderTarget(width, height);
    } else {
        if (s.picture.Width() != width || s.picture.Height() != height)
            s.picture = Image(width, height);
        s.texture = renderer.CreateTexture(s.picture, "effect texture");
    }
    return s.texture;
}

TextureId ShaderResources::Texture(Renderer& renderer, int slot, int width, int height) {
    return Get(renderer, slot, width, height, false);
}

TextureId ShaderResources::Target(Renderer& renderer, int slot, int width, int height) {
    return Get(renderer, slot, width, height, true);
}

// The dummy is zeroed at each request, so a key stored for a bad slot is gone at the next one.
std::uint64_t& ShaderResources::Key(int slot) {
    if (slot < 0 || slot >= kSlots)
        return dummyKey_ = 0;
    return slots_[static_cast<std::size_t>(slot)].key;
}

Image& ShaderResources::Picture(int slot) {
    if (slot < 0 || slot >= kSlots)
        return dummyPicture_;
    return slots_[static_cast<std::size_t>(slot)].picture;
}

void ShaderResources::Release() {
    for (Slot& s : slots_) {
        if (renderer_ != nullptr)
            renderer_->ReleaseTexture(s.texture);
        // Size and kind stay as they were; this value alone makes Get remake the slot.
        s.texture = kNoTexture;
        s.key = 0;
    }
    renderer_ = nullptr;
}

}  // namespace platform
