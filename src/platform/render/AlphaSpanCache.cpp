/*
 * Keeps one split per texture slot, made on the first Get and dropped by Forget. Freed splits wait
 * in a small spare list so that their storage serves the next new entry.
 */
#include "platform/render/AlphaSpanCache.h"

#include <utility>

#include "platform/render/SlotTable.h"

namespace platform {

std::size_t AlphaSpanCache::SlotOf(TextureId id) {
    return static_cast<std::size_t>(id & SlotTable<int>::kIndexMask);
}

const AlphaSpans& AlphaSpanCache::Get(TextureId id, const std::uint8_t* pixels, std::size_t pitch,
                                      int width, int height) {
    const std::size_t slot = SlotOf(id);
    if (slot >= entries_.size())
        entries_.resize(slot + 1);
    Entry& e = entries_[slot];
    // The whole id is compared because different ids can share a slot. Changed pixels of the same
    // size go unnoticed here, so Forget must come first.
    if (e.id == id && e.spans.Width() == width && e.spans.Height() == height)
        return e.spans;
    // Only an empty slot raises the count; an entry with another id or size is split again in its
    // own storage.
    if (e.id == kNoTexture) {
        ++count_;
        if (!spare_.empty()) {
            e.spans = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    e.id = id;
    e.spans.Split(pixels, pitch, width, height);
    return e.spans;
}

void AlphaSpanCache::Forget(TextureId id) {
    const std::size_t slot = SlotOf(id);
    if (id == kNoTexture || slot >= entries_.size() || entries_[slot].id != id)
        return;
    Entry& e = entries_[slot];
    e.id = kNoTexture;
    --count_;
    if (spare_.size() < kSpare)
        spare_.push_back(std::move(e.spans));
    // Frees the storage if the spare list was full, and zeroes the size left behind by a move.
    e.spans.Reset();
}

void AlphaSpanCache::Clear() {
    std::vector<Entry>().swap(entries_);
    std::vector<AlphaSpans>().swap(spare_);
    count_ = 0;
}

std::size_t AlphaSpanCache::Bytes() const {
    std::size_t bytes = entries_.capacity() * sizeof(Entry);
    for (const Entry& e : entries_)
        bytes += e.spans.Bytes();
    for (const AlphaSpans& s : spare_)
        bytes += s.Bytes();
    return bytes;
}

}  // namespace platform
