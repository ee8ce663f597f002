#pragma once
// The cat's past positions, oldest first, as a chasing dog follows them: a ring of fixed
// capacity, so recording a node never allocates. When full, the oldest node makes room.

#include <cstddef>
#include <vector>

#include "platform/math/Vec3.h"

namespace game {

struct TrailNode {
    float timestamp = 0.0f;  // scaled game time when recorded
    platform::Vec3 pos;      // world position of the cat

    bool operator==(const TrailNode&) const = default;
};

class CatTrail {
public:
    explicit CatTrail(std::size_t capacity = 2048) : nodes_(capacity > 0 ? capacity : 1) {}

    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return nodes_.size(); }
    bool Empty() const { return size_ == 0; }

    // index 0 is the oldest node.
    const TrailNode& At(std::size_t index) const { return nodes_[(head_ + index) % nodes_.size()]; }
    const TrailNode& Front() const { return At(0); }
    const TrailNode& Back() const { return At(size_ - 1); }

    void PushBack(const TrailNode& node) {
        if (size_ == nodes_.size())
            PopFront();
        nodes_[(head_ + size_) % nodes_.size()] = node;
        ++size_;
    }
    void PopFront() {
        if (size_ == 0)
            return;
        head_ = (head_ + 1) % nodes_.size();
        --size_;
    }
    void Clear() {
        head_ = 0;
        size_ = 0;
    }

private:
    std::vector<TrailNode> nodes_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace game
