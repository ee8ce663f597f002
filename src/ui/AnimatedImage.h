#pragma once
// Shows the frames an animator plays in a UI picture (animators draw into sprite renderers,
// which the screens do not use): after each frame the image takes the picture of the
// animator's present frame. Both are found on the same object when unset.

#include "platform/anim/Animator.h"
#include "platform/object/Component.h"
#include "platform/object/Object.h"
#include "platform/ui/UiImage.h"

namespace game {

class AnimatedImage : public platform::Component {
public:
    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::UiImage> image;

    // Puts the present frame into the image now.
    void Show();

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
};

}  // namespace game
