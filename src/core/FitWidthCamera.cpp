/*
 * Computes the camera's orthographic size once at start from the wanted world width and the
 * screen's shape, and leaves the camera alone when the platform, the camera or the screen size
 * rules that out.
 */
#include "core/FitWidthCamera.h"

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"

namespace game {

float FitWidthCamera::OrthographicSizeFor(float width, int screenWidth, int screenHeight) {
    if (screenWidth <= 0)
        return 0.0f;
    // The orthographic size is half the visible height, so 10 units across a 1080 by 1920 screen
    // give 10 * 1920 / 1080 * 0.5, about 8.89. The casts keep the ratio from being cut to a whole
    // number.
    return width * static_cast<float>(screenHeight) / static_cast<float>(screenWidth) * 0.5f;
}

void FitWidthCamera::OnStart() {
    if (!platform::Application::IsMobile())
        return;
    auto* camera = gameObject().GetComponent<platform::Camera>();
    if (camera == nullptr) {
        platform::Log::Warning("FitWidthCamera on '" + gameObject().Name() + "' has no camera");
        return;
    }
    const platform::ScreenSize screen = platform::Input::Current().Screen();
    if (screen.width <= 0 || screen.height <= 0)
        return;
    camera->SetOrthographicSize(OrthographicSizeFor(widthToBeSeen, screen.width, screen.height));
}

}  // namespace game
