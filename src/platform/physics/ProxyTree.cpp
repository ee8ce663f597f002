#include "platform/physics/ProxyTree.h"

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>

namespace platform {
namespace {

b2AABB ToBox2d(const Aabb& box) {
    b2AABB out;
    out.lowerBound = {box.min.x, box.min.y};
    out.upperBound = {box.max.x, box.max.y};
    return out;
}

// The tree's user data is a pointer; proxies carry a plain slot number in it instead.
void* ToUserData(std::uint32_t value) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
}
std::uint32_t FromUserData(void* data) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data));
}

struct Collector {
    const b2DynamicTree* tree;
    std::vector<std::uint32_t>* out;
    bool QueryCallback(int32 proxy) {
        out->push_back(FromUserData(tree->GetUserData(proxy)));
        return true;
    }
};

}  // namespace

struct ProxyTree::Impl {
    b2DynamicTree tree;
};

ProxyTree::ProxyTree() : impl_(std::make_unique<Impl>()) {}
ProxyTree::~ProxyTree() = default;

std::int32_t ProxyTree::Create(const Aabb& box, std::uint32_t value) {
    return impl_->tree.CreateProxy(ToBox2d(box), ToUserData(value));
}

void ProxyTree::Destroy(std::int32_t proxy) {
    impl_->tree.DestroyProxy(proxy);
}

void ProxyTree::Move(std::int32_t proxy, const Aabb& box, Vec2 displacement) {
    // MoveProxy returns early while the tree box holds `box` and is not far too large; the
    // callers only get here once the shape has left the tree box, so it does re-insert.
    impl_->tree.MoveProxy(proxy, ToBox2d(box), {displacement.x, displacement.y});
}

Aabb ProxyTree::StoredBox(std::int32_t proxy) const {
    const b2AABB& box = impl_->tree.GetFatAABB(proxy);
    return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

void ProxyTree::Query(const Aabb& box, std::vector<std::uint32_t>& out) const {
    Collector collector{&impl_->tree, &out};
    impl_->tree.Query(&collector, ToBox2d(box));
}

}  // namespace platform
