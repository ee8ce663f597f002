/*
 * Returns an object to the pool when it has left the view at the bottom. Spawning records the draw
 * orders and lists the sprites; each update tests those sprites against the camera and calls
 * Recycle() once they are out. Despawning detaches the object and restores the recorded orders for
 * its next use.
 */
#include "core/Pooleable.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/pool/ObjectPool.h"

namespace game {

using platform::Bounds;
using platform::GameObject;
using platform::SpriteRenderer;

bool Pooleable::BoundsIntersect2D(const Bounds& a, const Bounds& b) {
    // Centres 3 apart with extents 1 and 2 give 3 <= 3, so boxes that just touch count as
    // overlapping.
    return std::abs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
           std::abs(a.center.y - b.center.y) <= a.extents.y + b.extents.y;
}

void Pooleable::RememberOrders(GameObject& node, bool root) {
    if (!root && node.GetComponent<Pooleable>() != nullptr)
        return;  // its own pooled object
    for (const auto& c : node.Components()) {
        auto* sr = dynamic_cast<SpriteRenderer*>(c.get());
        if (sr == nullptr)
            continue;
        // A picture already listed keeps the order recorded first, so a later spawn cannot replace
        // the template's order with a changed one.
        const bool known = std::any_of(orders.begin(), orders.end(),
                                       [sr](const auto& entry) { return entry.first.Get() == sr; });
        if (!known)
            orders.emplace_back(sr, sr->SortingOrder());
    }
    for (platform::Transform* child : node.transform().Children())
        RememberOrders(child->gameObject(), false);
}

void Pooleable::OnSpawn() {
    RememberOrders(gameObject(), true);
    // Room for what lands on the object later (furniture, pickups), so the per-frame view
    // check does not allocate.
    renderers.reserve(orders.size() + 64);
    nested.reserve(16);
    below.reserve(16);
    FindRenderers();
}

void Pooleable::FindRenderers() {
    renderers.clear();
    gameObject().GetComponentsInChildren(renderers, true);
    renderersVersion = transform().SubtreeVersion();
    renderersKnown = true;
}

void Pooleable::OnDespawn() {
    transform().SetParent(nullptr);
    for (const auto& [renderer, order] : orders) {
        if (SpriteRenderer* sr = renderer.Get())
            sr->SetSortingOrder(order);
    }
    // The next use falls back to the main camera unless SetCam() is called again.
    cam.Reset();
}

bool Pooleable::IsOutOfView(const platform::Camera& camera) {
    // The list holds raw pointers, so it must be refreshed after any change below before the loop
    // touches one.
    if (!renderersKnown || renderersVersion != transform().SubtreeVersion())
        FindRenderers();
    Bounds all;
    const platform::Vec3 here = transform().Position();
    // With no active picture the box stays a point at the object's position. The first active
    // picture replaces that point instead of extending it.
    all.SetMinMax(here, here);
    bool first = true;
    for (SpriteRenderer* sr : renderers) {
        // Pictures of inactive objects do not count, as if they were not there.
        if (!sr->gameObject().ActiveInHierarchy())
            continue;
        const Bounds b = sr->WorldBounds();
        // Viewport y 0 is the bottom edge of the view. A picture whose top is at 0.2 keeps the
        // object, even if it lies off to the side.
        if (camera.WorldToViewportPoint({b.center.x, b.Max().y, 0}).y > 0.0f)
            return false;
        if (first) {
            all = b;
            first = false;
        } else {
            all.Encapsulate(b);
        }
    }
    const platform::ViewRect view = camera.ViewBounds();
    Bounds viewBox;
    viewBox.SetMinMax({view.minX, view.minY, 0}, {view.maxX, view.maxY, 0});
    // Touching still counts as in view: with a view from -5 to 5 in y, a box from -8 to -5 has its
    // centre 6.5 away and extents adding up to 6.5, so it stays if x overlaps as well.
    return !BoundsIntersect2D(all, viewBox);
}

void Pooleable::OnUpdate() {
    platform::Camera* camera = cam ? cam.Get() : platform::Camera::Main();
    if (camera == nullptr)
        return;
    if (IsOutOfView(*camera))
        Recycle();
}

void Pooleable::Recycle() {
    platform::ObjectPool* pool = platform::ObjectPool::Current();
    if (pool == nullptr) {
        platform::Log::Error("Pooleable '" + gameObject().Name() +
                             "' has no object pool to return to");
        return;
    }
    nested.clear();
    gameObject().GetComponentsInChildren(nested);
    below.clear();
    // The search also finds this object, which has to go last. Handles replace the pointers so
    // that the next loop can tell when an entry is gone.
    for (Pooleable* p : nested) {
        if (p != this)
            below.emplace_back(p);
    }
    for (auto& handle : below) {
        Pooleable* p = handle.Get();
        // Giving back an outer one may already have taken an inner one with it.
        if (p == nullptr || !p->transform().IsChildOf(transform()))
            continue;
        p->transform().SetParent(nullptr);
        pool->Despawn(p->gameObject());
    }
    transform().SetParent(nullptr);
    pool->Despawn(gameObject());
}

// Gives back this object alone, without a view test and without first returning the pooled objects
// below it as Recycle() does.
void Pooleable::AnimationEnded() {
    if (platform::ObjectPool* pool = platform::ObjectPool::Current()) {
        pool->Despawn(gameObject());
    } else {
        platform::Log::Error("Pooleable '" + gameObject().Name() +
                             "' has no object pool to return to");
    }
}

}  // namespace game
