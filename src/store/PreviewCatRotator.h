#pragma once
// Leans the preview cat into its turns: every frame the body turns toward about 11.3
// degrees from upright on the side the cat goes (upright while it goes straight), by the
// frame's real time x bodyAngle of the way; the head does the same with headAngle.

#include "cat/CatController.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace game {

class PreviewCatRotator : public platform::Component {
public:
    platform::Handle<CatController> cat;
    platform::Transform* head = nullptr;  // a child of this object: lives as long
    float bodyAngle = 8.0f;
    float headAngle = 4.0f;

    // The lean for a direction (-1, 0, 1), in degrees about the forward axis.
    static float LeanFor(int direction);
    // From `from` toward `to` by the factor (clamped to [0, 1]), the short way round.
    static float TurnToward(float from, float to, float factor);

protected:
    void OnUpdate() override;
};

}  // namespace game
