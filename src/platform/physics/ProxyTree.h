#pragma once
// The broad phase: Box2D's dynamic AABB tree behind a Box2D-free interface.
//
// Each proxy stores a "fat" box that holds its shape with room to spare, so a shape that
// moves a little (the scrolling world moves every collider each frame) needs no tree work
// until it leaves that box.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/physics/Aabb.h"

namespace platform {

class ProxyTree {
public:
    ProxyTree();
    ~ProxyTree();
    ProxyTree(const ProxyTree&) = delete;
    ProxyTree& operator=(const ProxyTree&) = delete;

    // Inserts a proxy carrying `value`; its stored box is `box` grown by the tree's own small
    // margin. Returns the proxy handle (never negative).
    std::int32_t Create(const Aabb& box, std::uint32_t value);

    // Removes a live proxy. The handle may be reused by a later Create.
    void Destroy(std::int32_t proxy);

    // Re-inserts a live proxy with the stored box `box` (grown further in the direction of
    // `displacement`, predicting the next moves). Always restructures the tree: callers first
    // check StoredBox(proxy).Contains(...) to skip it.
    void Move(std::int32_t proxy, const Aabb& box, Vec2 displacement);

    // The box the tree keeps for a live proxy.
    Aabb StoredBox(std::int32_t proxy) const;

    // Appends to `out` the value of every proxy whose stored box overlaps `box` (touching
    // counts), each once, in no particular order. Allocates only when `out` must grow.
    void Query(const Aabb& box, std::vector<std::uint32_t>& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
