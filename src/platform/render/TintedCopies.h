#pragma once
// Software renderer only: opaque pictures whose tint changes from frame to frame (a room's
// fog brightening as the cat comes near) are drawn from a copy with the tint multiplied in
// by PixelTint, made again whenever the tint changes, and copied as plain rows; SDL's own
// copy with a colour modulation goes through its general blitter, a pixel at a time, and
// was the largest cost of a frame in the window. The pixels are the same, bit for bit.
//
// A fixed set of slots, each a picture's region and a streaming texture for its tinted
// copy, the least recently used replaced first, within a byte budget; a slot not drawn for
// kIdleFrames frames goes. The untinted pixels are read from the picture itself where it is
// lockable (the software renderer's pictures are); only a picture that cannot be locked (a
// render target) has its region kept as a copy. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/PixelTint.h"
#include "platform/render/TextureId.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class TintedCopies {
public:
    static constexpr int kSlots = 24;
    // Tinted copies and kept pixels together. A 20 s run in the window with the screen
    // filters holds 1.6 MB of them in most frames, 2.4 MB in one frame of ten and 3.8 MB at
    // most; without the filters it tints straight into the window and holds none.
    static constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;
    static constexpr std::uint64_t kIdleFrames = 120;

    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Region&) const = default;
    };

    TintedCopies() = default;
    ~TintedCopies() { Clear(); }
    TintedCopies(const TintedCopies&) = delete;
    TintedCopies& operator=(const TintedCopies&) = delete;

    // `format`: the pixel format of the sources, the targets and the copies (one format, as
    // for the renderer's opaque pictures).
    void Start(SDL_Renderer* renderer, std::uint32_t format);

    // The region of `source` (a texture of the format given to Start) with the factors
    // multiplied in, as a texture of the region's size; null where it does not fit the
    // budget or the device refuses (the caller then draws as before). Reading the source
    // switches the render target and back: call it with no clip rectangle set.
    SDL_Texture* Get(TextureId id, SDL_Texture* source, Region region, PixelTint::Factors f);

    // The region of `source` (a texture of 32-bit pixels), untinted, as rows of width * 4
    // bytes in the source's format, valid until the next call; null as for Get. For a
    // source that is not Readable: lock a readable one instead.
    const std::uint8_t* Pixels(TextureId id, SDL_Texture* source, Region region);

    // Whether the texture can be locked for its pixels (a streaming one of 32-bit pixels).
    static bool Readable(SDL_Texture* texture);

    // A picture released or changed: its copies go.
    void Forget(TextureId id);
    // Starts a frame: the slots idle for kIdleFrames go.
    void BeginFrame();
    void Clear();
    // Bytes held: copies and kept pixels.
    std::size_t Bytes() const { return bytes_; }

private:
    struct Slot {
        TextureId source = kNoTexture;
        Region region;
        std::uint32_t factors = 0;
        std::uint64_t seen = 0;            // 0: a free slot
        std::uint32_t format = 0;          // the source's
        SDL_Texture* copy = nullptr;       // made when first asked for (Get)
        std::vector<std::uint8_t> pixels;  // an unreadable source's region, width * 4 a row
        std::size_t bytes = 0;             // counted in the budget
    };

    // A free slot with room for `bytes` more, freeing the least recently used (never `keep`
    // nor one drawn this frame); null when none can go. The slot is counted for `bytes`.
    Slot* Take(std::size_t bytes, const Slot* keep);
    // The slot's untinted pixels: from `same` where given (the same region), else read
    // from the source.
    bool Load(Slot& slot, SDL_Texture* source, const Slot* same);
    bool MakeCopy(Slot& slot);
    // The copy made again from the source's pixels under the factors.
    bool Tint(Slot& slot, SDL_Texture* source, PixelTint::Factors f);
    void Free(Slot& slot);
    static std::size_t BytesOf(const Region& r) {
        return static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4u;
    }
    static bool Fits(const Region& r) {
        return r.width > 0 && r.height > 0 && r.width <= 4096 && r.height <= 4096 &&
               BytesOf(r) <= kMaxBytes;
    }

    SDL_Renderer* renderer_ = nullptr;
    std::uint32_t format_ = 0;
    std::array<Slot, kSlots> slots_{};
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace platform
