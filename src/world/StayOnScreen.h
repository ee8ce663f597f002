#pragma once
// Keeps a sprite inside the screen across: every frame the object goes back to the local
// position it had before its first frame, and when its sprite would stick out on the right
// (or else on the left) of the camera's view it is moved across until that edge is on the
// screen's edge (a sprite wider than the screen is lined up with its right edge). Only x
// changes; y and z stay where the frame left them.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class StayOnScreen : public platform::Component {
public:
    platform::Handle<platform::Camera> cam;  // the main camera when unset

    platform::Vec3 InitialLocalPosition() const { return inititialLocalPosition; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    platform::Handle<platform::SpriteRenderer> spriteRenderer;
    platform::Vec3 inititialLocalPosition{};
};

}  // namespace game
