/*
 * Keeps the list of enabled cameras, from which the main one is chosen, and converts points
 * between world, viewport and screen. The conversions all rest on ViewBounds, worked out anew on
 * each call from the object's position, the half height and the aspect ratio, so a moved camera or
 * resized screen counts at once.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/object/GameObject.h"

namespace platform {

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera* Camera::Main() {
    auto& cameras = Enabled();
    for (Camera* c : cameras) {
        if (c->gameObject().CompareTag("MainCamera"))
            return c;
    }
    // Without a tagged camera, the one enabled earliest wins, as OnEnable appends to the list.
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

int Camera::PixelWidth() const {
    // Width and height fall back separately, so setting just one leaves the other following the
    // screen.
    return pixelWidth_ > 0 ? pixelWidth_ : Input::Current().Screen().width;
}

int Camera::PixelHeight() const {
    return pixelHeight_ > 0 ? pixelHeight_ : Input::Current().Screen().height;
}

float Camera::Aspect() const {
    const int h = PixelHeight();
    return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

ViewRect Camera::ViewBounds() const {
    const Vec3 p = transform().Position();
    const float halfH = orthographicSize_;
    const float halfW = orthographicSize_ * Aspect();
    return {p.x - halfW, p.y - halfH, p.x + halfW, p.y + halfH};
}

void Camera::AddImagePass(ImagePass& pass) {
    if (std::find(passes_.begin(), passes_.end(), &pass) == passes_.end())
        passes_.push_back(&pass);
}

void Camera::RemoveImagePass(ImagePass& pass) {
    std::erase(passes_, &pass);
}

// The result's z is the distance from the camera along z, not a fraction. A view with no width or
// height gives 0 on that axis instead of dividing by zero.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const ViewRect v = ViewBounds();
    const float w = v.maxX - v.minX, h = v.maxY - v.minY;
    return {w != 0 ? (world.x - v.minX) / w : 0.0f, h != 0 ? (world.y - v.minY) / h : 0.0f,
            world.z - transform().Position().z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const ViewRect v = ViewBounds();
    return {v.minX + viewport.x * (v.maxX - v.minX), v.minY + viewport.y * (v.maxY - v.minY),
            transform().Position().z + viewport.z};
}

// With the camera at (0, 0), size 5 and a 1000 x 500 target, the view spans x -10 to 10 and y -5
// to 5; world (5, 0) becomes viewport (0.75, 0.5), then pixel (750, 250).
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 vp = WorldToViewportPoint(world);
    return {vp.x * static_cast<float>(PixelWidth()), vp.y * static_cast<float>(PixelHeight()),
            vp.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    // A target side of 0 maps to viewport 0, the left or bottom edge of the view.
    return ViewportToWorldPoint(
        {w > 0 ? screen.x / w : 0.0f, h > 0 ? screen.y / h : 0.0f, screen.z});
}

}  // namespace platform
