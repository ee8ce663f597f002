#pragma once
// The renderer's pictures with alpha, split into AlphaSpans when their pixels are first
// blended into the window's picture and kept until the picture is released or changed.
// Under each texture id's slot (SlotTable's low bits), so a look-up is an index; the
// storage of a released picture's split goes to the next one split (turned and scaled copies
// come and go every frame) and, past a few, back to the heap. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/AlphaSpans.h"
#include "platform/render/TextureId.h"

namespace platform {

class AlphaSpanCache {
public:
    // Splits kept for reuse once their pictures are gone.
    static constexpr std::size_t kSpare = 8;

    // The split of texture `id`, made from its pixels (`width` x `height`, ARGB8888, `pitch`
    // bytes a row) where it has none yet.
    const AlphaSpans& Get(TextureId id, const std::uint8_t* pixels, std::size_t pitch, int width,
                          int height);
    // A picture released or changed: its split goes.
    void Forget(TextureId id);
    void Clear();

    // The heap bytes held by the splits (kept and spare).
    std::size_t Bytes() const;
    std::size_t Count() const { return count_; }

private:
    struct Entry {
        TextureId id = kNoTexture;
        AlphaSpans spans;
    };
    static std::size_t SlotOf(TextureId id);

    std::vector<Entry> entries_;
    std::vector<AlphaSpans> spare_;
    std::size_t count_ = 0;
};

}  // namespace platform
