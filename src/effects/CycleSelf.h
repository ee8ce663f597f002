#pragma once
// A tall repeating sprite that scrolls down with the world and keeps coming back: after
// every frame, once the centre of its sprite has gone below thresholdPos.y, the object
// moves up by half the sprite's height. A sprite of two identical halves so never shows
// the jump.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class CycleSelf : public platform::Component {
public:
    platform::Vec3 thresholdPos{};  // world position; only y counts

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    platform::Handle<platform::SpriteRenderer> sp;
};

}  // namespace game
