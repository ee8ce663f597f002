#pragma once
// On phones, sizes the camera so that a fixed width of the world fills the screen across,
// whatever the screen's shape. Desktop windows keep the camera as it is set up.

#include "platform/object/Component.h"

namespace game {

class FitWidthCamera : public platform::Component {
public:
    float WidthToBeSeen() const { return widthToBeSeen; }
    void SetWidthToBeSeen(float width) { widthToBeSeen = width; }

    // Orthographic size showing `width` world units across a screen of this pixel size.
    static float OrthographicSizeFor(float width, int screenWidth, int screenHeight);

protected:
    void OnStart() override;

private:
    float widthToBeSeen = 0.0f;
};

}  // namespace game
