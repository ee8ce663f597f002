#pragma once
// Rasterised strings kept as textures, so a label that does not change costs one texture
// draw a frame. Keyed by font, size, text, wrap width and line alignment; bounded by an
// entry count and by the pixels' bytes, evicting the least recently used.
//
// The colour is not part of the key: strings are rasterised in white and the colour (and
// alpha) is applied when drawing, so a text that fades or flashes never re-rasterises.
//
// A hit (Find) and a refreshed entry never allocate. Main thread only.

#include <compare>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/render/TextAnchor.h"
#include "platform/render/TextureId.h"

namespace platform {

struct TextKey {
    std::string_view font;
    int pixelSize = 0;
    std::string_view text;
    int wrapWidth = 0;  // 0: lines break only at "\n"
    HorizontalAlign align = HorizontalAlign::Left;

    // The numbers first and the font last: a game has one or two fonts, whose long equal
    // names would otherwise be compared in full at every step of a look-up.
    auto Tie() const { return std::tie(pixelSize, wrapWidth, align, text, font); }
    bool operator<(const TextKey& o) const { return Tie() < o.Tie(); }
};

struct CachedText {
    TextureId texture = kNoTexture;
    TextureSize size;
};

class TextCache {
public:
    using Release = std::function<void(TextureId)>;

    // `release` frees the texture of every entry that leaves the cache.
    TextCache(std::size_t maxEntries, std::size_t maxBytes, Release release);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The entry, now the most recently used; null when absent.
    const CachedText* Find(const TextKey& key);
    // Adds an entry (replacing one with the same key) as the most recently used, then
    // evicts the least recently used ones while over either bound. The newest entry is
    // always kept, even when it alone is over the byte bound.
    void Insert(const TextKey& key, CachedText value);
    // Releases every entry.
    void Clear();

    std::size_t Count() const { return index_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    struct Entry {
        std::string font;
        std::string text;
        TextKey key;  // views into font and text above, which never move in a list
        CachedText value;
    };
    static std::size_t BytesOf(const CachedText& v) {
        return static_cast<std::size_t>(v.size.width) * static_cast<std::size_t>(v.size.height) * 4;
    }
    void Erase(std::list<Entry>::iterator it);

    std::size_t maxEntries_;
    std::size_t maxBytes_;
    Release release_;
    std::list<Entry> order_;  // most recently used first
    std::map<TextKey, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
};

}  // namespace platform
