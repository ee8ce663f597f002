#pragma once
// Maps world points to logical pixels of a render target for one frame: the camera's view
// rectangle stretched over the whole target (origin bottom-left, y up).

#include "platform/input/InputDevice.h"
#include "platform/math/Vec2.h"
#include "platform/render/Camera.h"

namespace platform {

struct CameraProjection {
    ViewRect view;
    ScreenSize target;

    static CameraProjection Of(const Camera& camera, ScreenSize target) {
        return {camera.ViewBounds(), target};
    }
    // Pixels per world unit across and up; 0 for a view with no size.
    float PixelsPerUnitX() const {
        const float w = view.maxX - view.minX;
        return w > 0.0f ? static_cast<float>(target.width) / w : 0.0f;
    }
    float PixelsPerUnitY() const {
        const float h = view.maxY - view.minY;
        return h > 0.0f ? static_cast<float>(target.height) / h : 0.0f;
    }
    Vec2 WorldToPixels(Vec2 world) const {
        return {(world.x - view.minX) * PixelsPerUnitX(), (world.y - view.minY) * PixelsPerUnitY()};
    }
    bool Sees(float minX, float minY, float maxX, float maxY) const {
        return maxX >= view.minX && minX <= view.maxX && maxY >= view.minY && minY <= view.maxY;
    }
};

}  // namespace platform
