#pragma once
// Gives its object back to the object pool once it has scrolled out below the camera's view,
// and puts its pictures' draw order back as the template had it.
//
// Every frame: the object stays while any sprite below it still reaches above the bottom
// of the view, or while the box around all its sprites overlaps the view; otherwise the
// pooled objects below it are given back first, then the object itself. Objects above the
// view therefore stay until the world has carried them past.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class Pooleable : public platform::Component {
public:
    platform::Camera* Cam() const { return cam.Get(); }
    void SetCam(platform::Camera* camera) { cam = camera; }

    // Called by an animation event at the end of an effect: gives the object back at once.
    void AnimationEnded();

    // True when the boxes overlap (or touch) in x and y.
    static bool BoundsIntersect2D(const platform::Bounds& a, const platform::Bounds& b);

    // Whether the object is out of the camera's view as described above (null: main camera).
    bool IsOutOfView(const platform::Camera& camera);

    // Gives back the pooled objects below it, then the object itself.
    void Recycle();

protected:
    void OnSpawn() override;
    void OnDespawn() override;
    void OnUpdate() override;

private:
    void RememberOrders(platform::GameObject& node, bool root);
    void FindRenderers();

    platform::Handle<platform::Camera> cam;
    // Every picture of this object (not of pooled objects below it) with the template's order.
    std::vector<std::pair<platform::Handle<platform::SpriteRenderer>, std::int32_t>> orders;
    // Every picture below the object, active or not (the view check skips inactive ones),
    // looked up again only when the objects or components below change (SubtreeVersion).
    std::vector<platform::SpriteRenderer*> renderers;
    std::uint64_t renderersVersion = 0;
    bool renderersKnown = false;
    std::vector<Pooleable*> nested;  // reused when recycling
    std::vector<platform::Handle<Pooleable>> below;
};

}  // namespace game
