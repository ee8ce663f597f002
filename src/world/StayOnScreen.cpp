/*
 * Undoes its own shift of the previous frame before measuring the sprite again, so corrections
 * never pile up. OnStart has to store the local position first, since each update restores it.
 */
#include "world/StayOnScreen.h"

#include "platform/object/GameObject.h"

namespace game {

void StayOnScreen::OnStart() {
    spriteRenderer = gameObject().GetComponent<platform::SpriteRenderer>();
    inititialLocalPosition = transform().LocalPosition();
}

void StayOnScreen::OnUpdate() {
    platform::Camera* camera = cam ? cam.Get() : platform::Camera::Main();
    const platform::SpriteRenderer* sr = spriteRenderer.Get();
    if (camera == nullptr || sr == nullptr)
        return;
    // Read before the reset below: a shifted sprite gets this y and z back.
    const platform::Vec3 p = transform().Position();
    const float right = camera->ViewportToWorldPoint({1, 1, 1}).x;
    const float left = camera->ViewportToWorldPoint({0, 0, 0}).x;
    transform().SetLocalPosition(inititialLocalPosition);
    // The sprite's own edges, measured from the object.
    const float x0 = transform().Position().x;
    const platform::Bounds b = sr->WorldBounds();
    // An offset, so the pivot need not be centred: screen edge 5 and offset 0.8 put the object at
    // 4.2.
    const float rightBound = b.Max().x - x0;
    const float leftBound = b.Min().x - x0;
    float x = 0.0f;
    if (right < rightBound + x0)
        x = right - rightBound;
    else if (left > leftBound + x0)
        x = left - leftBound;
    else
        return;
    transform().SetPosition({x, p.y, p.z});
}

}  // namespace game
