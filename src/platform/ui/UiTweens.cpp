/*
 * Starts tweens whose setters each write one property of a widget. The widget is passed to the
 * engine as the target, while the setter looks it up again through its handle on every step.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/TweenEngine.h"

namespace platform {

Tween UiTweens::MoveAnchored(RectTransform& rt, Vec2 to, float duration) {
    // The start is read once, at this call; moving the rectangle afterwards does not change where
    // the tween begins.
    return MoveAnchored(rt, rt.anchoredPosition, to, duration);
}

Tween UiTweens::MoveAnchored(RectTransform& rt, Vec2 from, Vec2 to, float duration) {
    return TweenEngine::Main().TweenVec2(&rt, from, to, duration,
                                         [h = Handle<RectTransform>(&rt)](Vec2 v) {
                                             if (RectTransform* r = h.Get())
                                                 r->anchoredPosition = v;
                                         });
}

Tween UiTweens::Size(RectTransform& rt, Vec2 from, Vec2 to, float duration) {
    return TweenEngine::Main().TweenVec2(&rt, from, to, duration,
                                         [h = Handle<RectTransform>(&rt)](Vec2 v) {
                                             // SetSize takes the full size, whereas sizeDelta is
                                             // relative to the anchors and differs from it on a
                                             // stretched rectangle.
                                             if (RectTransform* r = h.Get())
                                                 r->SetSize(v);
                                         });
}

Tween UiTweens::Colour(UiImage& image, Color from, Color to, float duration) {
    return TweenEngine::Main().TweenColor(&image, from, to, duration,
                                          [h = Handle<UiImage>(&image)](Color c) {
                                              // Replaces the whole colour, so both ends must carry
                                              // the wanted alpha too.
                                              if (UiImage* i = h.Get())
                                                  i->color = c;
                                          });
}

}  // namespace platform
