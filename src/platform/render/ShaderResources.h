#pragma once
// What a shader keeps between frames for one pass: a few textures and render targets in
// numbered slots, each with a key the shader uses to tell whether its contents are still
// up to date, a picture buffer per slot for work on the processor, and vertex buffers.
// Slots are made on first use and reused while their size stays; nothing allocates in a
// steady state.
//
// The textures belong to the renderer that made them, which must outlive this object (or
// Release() must be called first). Asking with another renderer releases everything made
// by the previous one first.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Vertex.h"

namespace platform {

class ShaderResources {
public:
    static constexpr int kSlots = 8;

    ShaderResources() = default;
    ~ShaderResources() { Release(); }
    ShaderResources(const ShaderResources&) = delete;
    ShaderResources& operator=(const ShaderResources&) = delete;

    // A texture of this size in `slot` (0 .. kSlots - 1), made from Picture(slot) when new
    // (the key is reset to 0 then). kNoTexture for a bad slot or when the device refuses.
    TextureId Texture(Renderer& renderer, int slot, int width, int height);
    // A render target of this size in `slot`; same rules.
    TextureId Target(Renderer& renderer, int slot, int width, int height);
    // The slot's key: 0 when the slot was just made. Shaders store a hash of the settings
    // they last drew the slot with. A bad slot gives a dummy.
    std::uint64_t& Key(int slot);
    // A picture buffer for the slot (the caller sizes it).
    Image& Picture(int slot);

    // A table of numbers kept for the pass (e.g. a per-pixel lookup) and the key of what it
    // was made for (0 at first; Release() does not clear either, they hold no device state).
    std::vector<std::uint32_t>& Lookup() { return lookup_; }
    std::uint64_t& LookupKey() { return lookupKey_; }

    std::vector<Vertex>& Vertices() { return vertices_; }
    std::vector<int>& Indices() { return indices_; }

    // Frees every texture; the next request makes them again.
    void Release();

private:
    struct Slot {
        TextureId texture = kNoTexture;
        bool target = false;
        int width = 0, height = 0;
        std::uint64_t key = 0;
        Image picture;
    };
    TextureId Get(Renderer& renderer, int slot, int width, int height, bool target);

    Renderer* renderer_ = nullptr;
    std::array<Slot, kSlots> slots_;
    std::uint64_t dummyKey_ = 0;
    Image dummyPicture_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint32_t> lookup_;
    std::uint64_t lookupKey_ = 0;
};

}  // namespace platform
