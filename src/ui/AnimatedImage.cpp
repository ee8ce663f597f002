/*
 * Copies frames late in the update through Show, which works out the picture from the animator's
 * clip and state time and keeps no position of its own.
 */
#include "ui/AnimatedImage.h"

#include "platform/anim/AnimationClip.h"
#include "platform/object/GameObject.h"

namespace game {

void AnimatedImage::OnCreate() {
    if (!animator)
        animator = gameObject().GetComponent<platform::Animator>();
    if (!image)
        image = gameObject().GetComponent<platform::UiImage>();
}

void AnimatedImage::OnLateUpdate() {
    Show();
}

void AnimatedImage::Show() {
    const platform::Animator* a = animator.Get();
    platform::UiImage* i = image.Get();
    if (a == nullptr || i == nullptr)
        return;
    const platform::AnimationClip* clip = a->CurrentClip();
    if (clip == nullptr || clip->FrameCount() == 0)
        return;  // a state without pictures leaves the image as it is
    // State time in seconds becomes a frame position: 0.5 s at 12 fps passes 6.0 to FrameIndexAt.
    const auto& frame = clip->frames[clip->FrameIndexAt(a->StateTime() * clip->fps)];
    if (i->sprite != frame)
        i->sprite = frame;
}

}  // namespace game
