#pragma once
// Pictures already scaled, turned, mirrored and tinted, for renderers that draw in
// software: there a scaled, turned or tinted copy costs several times a plain one, while
// most sprites keep their size, angle and colour from frame to frame. An entry is a
// texture holding the source region as it will appear (turned about its centre, in a box
// just large enough, colour and alpha applied); drawing it is then a plain copy.
//
// Bounded by bytes; an entry not used for kIdleFrames frames is dropped (one not used again
// in the frame after it was made goes at once: a sprite that grows or shrinks each frame,
// as screens open, would otherwise keep a copy of every size it passed; a small one drawn
// in several frames stays kSteadyIdleFrames: the frames of a sprite's animation come back
// each cycle, the cat's run after more than kIdleFrames), and at most
// kNewPerFrame entries are made in a frame (a sprite that turns every frame would
// otherwise make one each frame; beyond the budget the caller draws directly). Finding an
// entry never allocates, nor does adding one once entries have come and gone. Main thread
// only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/TextureId.h"

namespace platform {

struct TransformKey {
    TextureId texture = kNoTexture;
    PixelRect source;  // the region of the texture
    int width = 0;     // drawn size in pixels, before turning
    int height = 0;
    int quarterDegrees = 0;  // the turn, counter-clockwise, in 0.25 degree steps (0..1439)
    bool flipX = false;
    bool flipY = false;
    std::uint32_t tint = 0xFFFFFFFFu;  // colour and alpha, 8 bits each, red highest

    auto Tie() const {
        return std::tie(texture, source.x, source.y, source.width, source.height, width, height,
                        quarterDegrees, flipX, flipY, tint);
    }
    bool operator<(const TransformKey& o) const { return Tie() < o.Tie(); }

    // The turn as a key step: the nearest quarter degree, wrapped into one turn.
    static int QuarterDegrees(float degrees);
};

struct TransformedTexture {
    TextureId texture = kNoTexture;
    TextureSize size;  // the box the turned picture fits in
};

class TransformCache {
public:
    static constexpr std::uint64_t kIdleFrames = 30;
    static constexpr std::uint64_t kSteadyIdleFrames = 240;
    static constexpr std::size_t kSteadyMaxBytes = 64 * 1024;
    static constexpr std::uint32_t kSteadyUses = 3;  // frames it was drawn in
    static constexpr int kNewPerFrame = 24;

    using Release = std::function<void(TextureId)>;
    TransformCache(std::size_t maxBytes, Release release)
        : maxBytes_(maxBytes), release_(std::move(release)) {
        spare_.reserve(kSpareNodes);
    }
    ~TransformCache() { Clear(); }
    TransformCache(const TransformCache&) = delete;
    TransformCache& operator=(const TransformCache&) = delete;

    // Starts a frame: drops the entries idle for too long and renews the budget.
    void BeginFrame();
    // The entry, marked used this frame; null when absent.
    const TransformedTexture* Find(const TransformKey& key);
    // Whether this frame's budget allows another entry.
    bool MayAdd() const { return madeThisFrame_ < kNewPerFrame; }
    // Adds an entry used this frame, then drops the least recently used ones while over
    // the byte bound (never the one just added).
    void Add(const TransformKey& key, TransformedTexture value);
    // Drops every entry made from a texture (it is being released).
    void ForgetSource(TextureId texture);
    void Clear();

    std::size_t Count() const { return entries_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        TransformedTexture value;
        std::uint64_t lastUsed = 0;
        std::uint64_t made = 0;
        std::uint32_t framesUsed = 1;
    };
    using Map = std::map<TransformKey, Entry>;
    static std::size_t BytesOf(const TransformedTexture& v) {
        return static_cast<std::size_t>(v.size.width) * static_cast<std::size_t>(v.size.height) * 4;
    }
    Map::iterator Erase(Map::iterator it);

    std::size_t maxBytes_;
    Release release_;
    Map entries_;
    // Nodes of dropped entries, reused by the next ones: a sprite that grows each frame
    // makes and drops an entry each frame, which would otherwise cost an allocation.
    static constexpr std::size_t kSpareNodes = 2 * kNewPerFrame;
    std::vector<Map::node_type> spare_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    int madeThisFrame_ = 0;
};

}  // namespace platform
