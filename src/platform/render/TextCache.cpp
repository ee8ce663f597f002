/*
 * Keeps entries in a list ordered by recency, with a map from key to list position, so a hit moves
 * to the front and eviction takes the back without a scan. Every removal goes through Erase, which
 * keeps the list, map, byte count and textures in step.
 */
#include "platform/render/TextCache.h"

namespace platform {

TextCache::TextCache(std::size_t maxEntries, std::size_t maxBytes, Release release)
    : maxEntries_(maxEntries < 1 ? 1 : maxEntries),
      maxBytes_(maxBytes),
      release_(std::move(release)) {}

TextCache::~TextCache() {
    Clear();
}

const CachedText* TextCache::Find(const TextKey& key) {
    const auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return &found->second->value;
}

void TextCache::Insert(const TextKey& key, CachedText value) {
    if (const auto found = index_.find(key); found != index_.end())
        Erase(found->second);
    order_.emplace_front();
    Entry& e = order_.front();
    e.font.assign(key.font);
    e.text.assign(key.text);
    // The stored key must view the entry's own strings, since the caller's may be gone after the
    // call.
    e.key = {e.font, key.pixelSize, e.text, key.wrapWidth, key.align};
    e.value = value;
    index_.emplace(e.key, order_.begin());
    bytes_ += BytesOf(value);
    while (order_.size() > 1 && (order_.size() > maxEntries_ || bytes_ > maxBytes_))
        Erase(std::prev(order_.end()));
}

void TextCache::Erase(std::list<Entry>::iterator it) {
    // Comes first, while the strings that the map's key views are still alive.
    index_.erase(it->key);
    bytes_ -= BytesOf(it->value);
    if (release_ && it->value.texture != kNoTexture)
        release_(it->value.texture);
    order_.erase(it);
}

void TextCache::Clear() {
    while (!order_.empty())
        Erase(order_.begin());
}

}  // namespace platform
