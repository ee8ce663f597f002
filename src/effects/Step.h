#pragma once
// A footprint that fades out: its colour is the template's when spawned, and after every
// frame its alpha is multiplied by 0.9 (a few dozen frames to nothing). The pool takes it
// back once it is out of view.

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

class Step : public platform::Component {
public:
    static constexpr float kFade = 0.9f;

    platform::Color initialColor = platform::Color::White();

protected:
    void OnCreate() override;
    void OnSpawn() override;
    void OnLateUpdate() override;

private:
    platform::Handle<platform::SpriteRenderer> sr;
};

}  // namespace game
