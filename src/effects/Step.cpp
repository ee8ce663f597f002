/*
 * Restores a sprite's colour at spawn and then lowers its alpha step by step.
 */
#include "effects/Step.h"

#include "platform/object/GameObject.h"

namespace game {

void Step::OnCreate() {
    sr = gameObject().GetComponent<platform::SpriteRenderer>();
}

void Step::OnSpawn() {
    if (platform::SpriteRenderer* r = sr.Get())
        r->SetColor(initialColor);
}

void Step::OnLateUpdate() {
    if (platform::SpriteRenderer* r = sr.Get()) {
        platform::Color c = r->GetColor();
        // The fade counts frames, not seconds: 1, 0.9, 0.81, 0.729.
        c.a *= kFade;
        r->SetColor(c);
    }
}

}  // namespace game
