/*
 * Starts one endless colour tween on a UI image at creation and cancels it on destruction. Both
 * steps use the image's address as the tween's key.
 */
#include "pickups/BlinkingBonus.h"

#include "platform/object/GameObject.h"
#include "platform/tween/TweenEngine.h"

namespace game {

void BlinkingBonus::OnCreate() {
    // An image set beforehand is kept; with none found, no tween starts.
    if (!img)
        img = gameObject().GetComponent<platform::UiImage>();
    if (!img)
        return;
    const platform::Handle<platform::UiImage> target = img;
    platform::Tween t = platform::TweenEngine::Main().TweenColor(
        img.Get(), baseColor, fadeColor, period, [target](platform::Color c) {
            if (platform::UiImage* i = target.Get())
                i->color = c;
        });
    if (!ease.Empty())
        t.SetEase(ease);
    // PingPong runs the tween back to baseColor, so the colour does not jump.
    t.SetLoop(platform::LoopType::PingPong);
}

void BlinkingBonus::OnDestroy() {
    if (img)
        platform::TweenEngine::Main().Cancel(img.Get());
}

}  // namespace game
