/*
 * Holds finished pictures by key in an ordered map and counts their bytes. Entries leave by age,
 * size, source or Clear, in each case through Erase, which corrects the byte count, calls release_
 * and saves the map node for a later Add. The order of calls is Find, MayAdd, Add, since Add
 * itself does not enforce the frame's budget.
 */
#include "platform/render/TransformCache.h"

#include <cmath>
#include <iterator>

namespace platform {

int TransformKey::QuarterDegrees(float degrees) {
    if (!std::isfinite(degrees))
        return 0;
    // A turn of -90 gives -360 steps, wrapped to 1080; 359.9 rounds up to 1440 and wraps to 0.
    const long steps = std::lround(std::fmod(degrees, 360.0f) * 4.0f);
    return static_cast<int>(((steps % 1440) + 1440) % 1440);
}

void TransformCache::BeginFrame() {
    ++frame_;
    madeThisFrame_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        const bool steady = e.framesUsed >= kSteadyUses && BytesOf(e.value) <= kSteadyMaxBytes;
        // An entry made in frame 10 and not found again goes at frame 12, so it has all of frame
        // 11 to be asked for.
        if (frame_ - e.lastUsed > (steady ? kSteadyIdleFrames : kIdleFrames) ||
            (e.lastUsed == e.made && frame_ - e.made > 1))
            it = Erase(it);
        else
            ++it;
    }
}

const TransformedTexture* TransformCache::Find(const TransformKey& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return nullptr;
    Entry& e = found->second;
    // Several finds in one frame count once; with the frame of Add as the first, the third frame
    // reaches kSteadyUses.
    if (e.lastUsed != frame_ && e.framesUsed < kSteadyUses)
        ++e.framesUsed;
    e.lastUsed = frame_;
    return &e.value;
}

void TransformCache::Add(const TransformKey& key, TransformedTexture value) {
    if (auto found = entries_.find(key); found != entries_.end())
        Erase(found);
    if (spare_.empty()) {
        entries_.emplace(key, Entry{value, frame_, frame_});
    } else {
        Map::node_type node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = key;
        node.mapped() = Entry{value, frame_, frame_};
        entries_.insert(std::move(node));
    }
    bytes_ += BytesOf(value);
    ++madeThisFrame_;
    // A lone entry larger than the bound stays, as it is the one just added.
    while (bytes_ > maxBytes_ && entries_.size() > 1) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            const bool isNew = !(it->first < key) && !(key < it->first);
            if (!isNew &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        }
        if (oldest == entries_.end())
            break;
        Erase(oldest);
    }
}

void TransformCache::ForgetSource(TextureId texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.texture == texture)
            it = Erase(it);
        else
            ++it;
    }
}

TransformCache::Map::iterator TransformCache::Erase(Map::iterator it) {
    bytes_ -= BytesOf(it->second.value);
    if (release_)
        release_(it->second.value.texture);
    // Taken while the node is still in the map; once extracted it no longer leads to its
    // neighbour.
    const auto next = std::next(it);
    Map::node_type node = entries_.extract(it);
    if (spare_.size() < kSpareNodes)
        spare_.push_back(std::move(node));
    return next;
}

void TransformCache::Clear() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = Erase(it);
}

}  // namespace platform
