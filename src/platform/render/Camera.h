#pragma once
// An orthographic camera looking down the z axis at its object's position.
//
// OrthographicSize is half the height of the view in world units; the width follows the
// aspect ratio of the screen it renders to (the input device's screen size unless a pixel
// size is set). Viewport coordinates run from (0, 0) at the bottom-left corner of the view
// to (1, 1) at the top-right; screen coordinates are pixels with the same origin.

#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"

namespace platform {

class ImagePass;

struct ViewRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class Camera : public Component {
public:
    // The main camera: the enabled camera whose object is tagged "MainCamera", else the
    // first enabled camera; null when there is none.
    static Camera* Main();

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }

    // Pixel size of the target; 0 x 0 (the default) follows the input device's screen.
    void SetPixelSize(int width, int height) {
        pixelWidth_ = width;
        pixelHeight_ = height;
    }
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // The world rectangle the camera sees.
    ViewRect ViewBounds() const;

    // Full-screen passes over this camera's picture, run in the order they were added
    // (see ImagePass.h). Adding one twice or removing an unknown one does nothing. The
    // camera does not own them: a pass removes itself before it goes away.
    void AddImagePass(ImagePass& pass);
    void RemoveImagePass(ImagePass& pass);
    std::span<ImagePass* const> ImagePasses() const { return passes_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Camera*>& Enabled();

    float orthographicSize_ = 5.0f;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    Color background_ = Color::Black();
    std::vector<ImagePass*> passes_;
};

}  // namespace platform
