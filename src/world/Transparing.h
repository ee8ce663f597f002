#pragma once
// Furniture the cat may pass behind: its sprites fade to half transparent as the cat comes
// up to it from below, within 1.6 units to either side. lerp is 0 while the cat is
// lerpStart or more below the object (or further to the side) and 1 once it is level with
// it or past it. Only the sprite renderers on this object are faded, unless the object is
// tagged "noTransparency"; the fade goes into each renderer's material colour, which the
// drawing multiplies with the sprite's own colour, so the room's fog keeps its tint.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class CatController;

class Transparing : public platform::Component {
public:
    static constexpr float kSideReach = 1.6f;
    static constexpr float kFadedAlpha = 0.5f;

    float lerpStart = 0.6f;               // world units below the object where the fade begins
    platform::Handle<CatController> cat;  // found by the tag "Player" when unset

    float Lerp() const { return lerp; }
    // The fade for the cat dx to the side and dy above the object (negative: below). A fade
    // start of 0 or less (or not a number) has no blend: faded from level with it on.
    static float FadeFactor(float dx, float dy, float lerpStart);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    float lerp = 0.0f;
    std::vector<platform::Handle<platform::SpriteRenderer>> renderers;
    std::vector<platform::SpriteRenderer*> scratch;
};

}  // namespace game
